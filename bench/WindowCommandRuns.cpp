#include "FormControls.h"
#include "MemoryMap.h"
#include "WindowCommandRuns.h"

#include "EEP.h"
#include "MessageBoxes.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace {

constexpr int IdentityTicks = 20;
constexpr int WriteTicks = 108;

// Wraps the handlers of the window's device link for as long as it lives, and records a
// span for every transfer.
class TransferWatch
{
public:
    explicit TransferWatch(TForm1 &form)
        : m_link(*form.EEP1)
        , m_started(m_link.OnStartReadWrite)
        , m_progressed(m_link.OnProgressReadWrite)
        , m_completed(m_link.OnCompleteReadWrite)
    {
        m_link.OnStartReadWrite = [this](TEEP *sender, bool isRead) {
            m_spans.push_back({});
            m_spans.back().startS = elapsedS();
            m_spanStart = ProcessorTime::now();
            m_started(sender, isRead);
        };
        m_link.OnProgressReadWrite = [this](TEEP *sender) {
            m_progressed(sender);
            ++current().ticks;
        };
        m_link.OnCompleteReadWrite = [this](TEEP *sender, bool error) {
            m_completed(sender, error);
            current().error = error;
        };
        m_ended = QObject::connect(&m_link, &TEEP::transferEnded, [this] {
            TransferSpan &span = current();
            span.used = ProcessorTime::now() - m_spanStart;
            span.seconds = elapsedS() - span.startS;
            m_endedS = elapsedS();
            m_endedUsed = ProcessorTime::now() - m_begun;
            if (m_loop)
                m_loop->quit();
        });
        m_clock.start();
        m_begun = ProcessorTime::now();
    }

    ~TransferWatch()
    {
        QObject::disconnect(m_ended);
        m_link.OnStartReadWrite = m_started;
        m_link.OnProgressReadWrite = m_progressed;
        m_link.OnCompleteReadWrite = m_completed;
    }

    // Runs the event loop until the running transfer has ended.
    void waitWhileBusy()
    {
        if (!m_link.Busy())
            return;
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }

    const std::vector<TransferSpan> &spans() const { return m_spans; }
    // From the construction to the end of the last transfer.
    double endedS() const { return m_endedS; }
    ProcessorTime endedUsed() const { return m_endedUsed; }

private:
    double elapsedS() const { return m_clock.nsecsElapsed() / 1e9; }

    // The transfer running; one that started before the watch counts from its construction.
    TransferSpan &current()
    {
        if (m_spans.empty()) {
            m_spans.push_back({});
            m_spanStart = m_begun;
        }
        return m_spans.back();
    }

    TEEP &m_link;
    const TStartEvent m_started;
    const TNotifyEvent m_progressed;
    const TCompleteEvent m_completed;
    QMetaObject::Connection m_ended;
    QElapsedTimer m_clock;
    ProcessorTime m_begun;
    ProcessorTime m_spanStart;
    double m_endedS = 0;
    ProcessorTime m_endedUsed;
    QEventLoop *m_loop = nullptr;
    std::vector<TransferSpan> m_spans;
};

// Answers every box Yes (OK for the error boxes) in place of a person, and keeps the texts.
class BoxAnswers
{
public:
    BoxAnswers()
        : m_previous(setMessageBoxPresenter([this](const MessageBoxRequest &request) {
            texts.append(request.text);
            return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        }))
    {
    }
    ~BoxAnswers() { setMessageBoxPresenter(m_previous); }

    BoxAnswers(const BoxAnswers &) = delete;
    BoxAnswers &operator=(const BoxAnswers &) = delete;

    QStringList texts;

private:
    const MessageBoxPresenter m_previous;
};

}

WriteRun runWriteCommand(TForm1 &form)
{
    WriteRun run;
    BoxAnswers boxes;
    {
        TransferWatch watch(form);
        // Returns once the write has started; the identity read ends inside, in the command's wait.
        controlsOf(form).Button_Write->click();
        watch.waitWhileBusy();
        run.seconds = watch.endedS();
        run.used = watch.endedUsed();
        const std::vector<TransferSpan> &spans = watch.spans();
        if (spans.size() == 2) {
            run.identity = spans[0];
            run.write = spans[1];
        }
    }
    if (boxes.texts.size() != 1 || run.identity.error || run.write.error
        || run.identity.ticks != IdentityTicks || run.write.ticks != WriteTicks) {
        run.failure = QStringLiteral("Write command failed: %1 read and %2 write ticks, boxes: %3")
                          .arg(run.identity.ticks)
                          .arg(run.write.ticks)
                          .arg(boxes.texts.join(QStringLiteral(" | ")));
    }
    return run;
}

TransferSpan runIdentityRead(TForm1 &form)
{
    BoxAnswers boxes;
    TransferWatch watch(form);
    // The analyser as the Write command chooses it.
    form.EEP1->Port = controlsOf(form).ComboBox1->currentText();
    form.EEP1->DeviceNumber = quint16(controlsOf(form).speDevice->deviceNumber());
    form.EEP1->StartRead(IdentityReadRange().words());
    watch.waitWhileBusy();
    if (!boxes.texts.isEmpty() || watch.spans().size() != 1
        || watch.spans()[0].ticks != IdentityTicks) {
        TransferSpan failed;
        failed.error = true;
        return failed;
    }
    return watch.spans()[0];
}
