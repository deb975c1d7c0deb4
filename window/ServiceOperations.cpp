// The two commands that reach the analyser, "Запись" and "Стереть", and the window's
// handling of the device link's events: gauge, caption of the write button, messages.
#include "Unit1.h"

#include "ComPort.h"
#include "EEP.h"
#include "MemoryMap.h"
#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableEncoders.h"

#include <QCloseEvent>
#include <QColor>
#include <QEventLoop>

#include <exception>

namespace {

// Analysers older than this cannot take this calibration.
constexpr quint8 MinDeviceVersion = 64;

// EEP1's Tag tells which kind of transfer was started last.
constexpr int IdentityReadTag = 3;
constexpr int WriteTag = 255;

constexpr int IdentityGaugeMaximum = 20;
constexpr int WriteGaugeMaximum = 125;

const QColor ReadColor(0, 255, 0);
const QColor WriteColor(255, 0, 0);

const QString WriteCaption = QStringLiteral("Запись");
const QString StopCaption = QStringLiteral("Стоп");

const QString ConfirmationText = QStringLiteral("Вы записываете «Служебную градуировку»\n"
                                                "предназначенную для проведения\n"
                                                "поверки анализатора  Вирон-7\n"
                                                "с использованием комплекта ГСО СТГ 1-СТГ4\n"
                                                "Продолжить ?");
const QString VersionMismatchText = QStringLiteral("Версии прибора и программы не совпадают!");
const QString PortErrorText = QStringLiteral("Ошибка открытия порта");
const QString NoAnswerText = QStringLiteral("Прибор не отвечает");
const QString ReadErrorText = QStringLiteral("Ошибка чтения");
const QString WriteErrorText = QStringLiteral("Ошибка записи");
const QString BadValueText = QStringLiteral("Неправильное значение ");
// The port as chosen, what failed, and the serial-port library's own words.
const QString PortLibraryErrorText = QStringLiteral("Ошибка порта %1 при запросе версии прибора: %2");
const QString PurgeFailedText = QStringLiteral("не удалось очистить буферы порта");
const QString WriteFailedText = QStringLiteral("не удалось передать запрос");
const QString ReadFailedText = QStringLiteral("не удалось принять ответ");
const QString LibraryWordsText = QStringLiteral(" (%1)");

QString portLibraryErrorText(const QString &port, const ComPortError &error)
{
    QString failed = ReadFailedText;
    switch (error.operation()) {
    case ComPortError::Operation::Purge:
        failed = PurgeFailedText;
        break;
    case ComPortError::Operation::Write:
        failed = WriteFailedText;
        break;
    case ComPortError::Operation::Read:
        break;
    }
    if (!error.reason().isEmpty())
        failed += LibraryWordsText.arg(error.reason());
    return PortLibraryErrorText.arg(port, failed);
}

// An error that escapes a handler would end the program: it is shown instead.
template<typename Body>
void reportingErrors(Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("Непредвиденная ошибка"));
    }
}

}

void TForm1::bindServiceOperations()
{
    connect(Button_Write, &QPushButton::clicked, this, &TForm1::Button_WriteClick);
    connect(Button_Clean, &QPushButton::clicked, this, &TForm1::Button_CleanClick);
    EEP1->OnErrorOpenPort = [this](TEEP *Sender) { EEP1ErrorOpenPort(Sender); };
    EEP1->OnNoAnswerDevice = [this](TEEP *Sender) { EEP1NoAnswerDevice(Sender); };
    EEP1->OnProgressReadWrite = [this](TEEP *Sender) { EEP1ProgressReadWrite(Sender); };
    EEP1->OnStartReadWrite = [this](TEEP *Sender, bool TheRead) { EEP1StartReadWrite(Sender, TheRead); };
    EEP1->OnCompleteReadWrite = [this](TEEP *Sender, bool Error) { EEP1CompleteReadWrite(Sender, Error); };
}

void TForm1::Button_WriteClick()
{
    reportingErrors([this] {
        if (EEP1->Busy()) {
            stopTransfer();
            return;
        }
        if (Confirm(ConfirmationText) != QMessageBox::Yes)
            return;
        chooseAnalyser();
        if (!analyserAccepted())
            return;
        if (!EncodeCoefficients(ServiceMode) || !EncodeConstants())
            return;
        EncodeDisplayMask(ServiceMode);

        ReadIdentity();
        WaitIdle();
        // Another command's write ran inside the wait, or the window is closing.
        if (EEP1->Busy() || EEP1->Tag != IdentityReadTag || m_closing)
            return;
        // "Ошибка чтения" has been shown; writing now would put stale or zero identity
        // bytes into the analyser.
        if (m_identityReadFailed)
            return;

        MergeIdentity(ServiceMode);
        Gauge1->setRange(0, WriteGaugeMaximum);
        EEP1->StartWrite(ServiceWriteRanges(ServiceMode));
    });
}

void TForm1::Button_CleanClick()
{
    reportingErrors([this] {
        if (EEP1->Busy()) {
            stopTransfer();
            return;
        }
        chooseAnalyser();
        if (!analyserAccepted())
            return;
        EraseBlock(ServiceMode);
    });
}

void TForm1::stopTransfer()
{
    m_stopRequested = true;
    EEP1->Stop();
}

void TForm1::chooseAnalyser()
{
    // What is typed into the chooser's edit field is never taken as a port name.
    const int index = ComboBox1->currentIndex();
    EEP1->Port = index >= 0 ? ComboBox1->itemText(index) : QString();
    EEP1->DeviceNumber = quint16(speDevice->deviceNumber());
}

bool TForm1::analyserAccepted()
{
    quint8 version = 0;
    try {
        version = EEP1->QueryVersion();
    } catch (const ComPortError &error) {
        ShowError(portLibraryErrorText(EEP1->Port, error));
        return false;
    }
    // 0: the port failure or the missing answer has been reported by its event, and an
    // answer that did not repeat the header is not reported at all.
    if (version == 0)
        return false;
    if (version < MinDeviceVersion) {
        ShowError(VersionMismatchText);
        return false;
    }
    return true;
}

void TForm1::WaitIdle()
{
    // A command started by a click inside the wait keeps the link busy: wait for it too.
    while (EEP1->Busy()) {
        QEventLoop loop;
        bool transferEnded = false;
        connect(EEP1, &TEEP::transferEnded, &loop, [&] {
            transferEnded = true;
            loop.quit();
        });
        loop.exec();
        // The application is quitting and has ended every event loop.
        if (!transferEnded)
            return;
    }
}

void TForm1::ReadIdentity()
{
    Gauge1->setRange(0, IdentityGaugeMaximum);
    EEP1->Tag = IdentityReadTag;
    m_identityReadFailed = false;
    EEP1->StartRead(IdentityReadRange());
}

bool TForm1::EncodeCoefficients(quint16 mode)
{
    return reportEncoding(::EncodeCoefficients(values(Kof1Grid), mode, DecimalSeparator, EEP1->Image),
                          Kof1Grid);
}

bool TForm1::EncodeConstants()
{
    return reportEncoding(::EncodeConstants(values(TestGrid), CurrentDate(), DecimalSeparator, EEP1->Image),
                          TestGrid);
}

void TForm1::EncodeDisplayMask(quint16 mode)
{
    ::EncodeDisplayMask(values(PokazGrid), mode, EEP1->Image);
}

bool TForm1::reportEncoding(const EncodeResult &result, const StringGrid *grid)
{
    if (result.status == EncodeResult::BadValue)
        ShowError(BadValueText + rowName(grid, result.badRow));
    return result.ok();
}

void TForm1::EraseBlock(quint16 mode)
{
    const RangeWords block = FillErasedBlock(EEP1->Image, mode);
    Gauge1->setRange(0, WriteGaugeMaximum);
    EEP1->StartWrite(block);
}

void TForm1::MergeIdentity(quint16 mode)
{
    ::MergeIdentity(EEP1->Image, mode);
}

void TForm1::EEP1StartReadWrite(TEEP *, bool TheRead)
{
    m_stopRequested = false;
    Gauge1->show();
    Gauge1->setValue(0);
    if (TheRead) {
        setGaugeColor(ReadColor);
    } else {
        setGaugeColor(WriteColor);
        EEP1->Tag = WriteTag;
    }
    Button_Write->setText(StopCaption);
}

void TForm1::EEP1ProgressReadWrite(TEEP *)
{
    Gauge1->stepForward();
}

void TForm1::EEP1CompleteReadWrite(TEEP *, bool Error)
{
    Gauge1->hide();
    Button_Write->setText(WriteCaption);
    const bool wasWrite = EEP1->Tag >= WriteTag;
    // A stop that reached the identity read after its last exchange still stops the
    // Write command; a write that had no byte left to stop has written everything.
    const bool failed = Error || (!wasWrite && m_stopRequested);
    if (!wasWrite)
        m_identityReadFailed = failed;
    if (failed && !m_closing)
        ShowError(wasWrite ? WriteErrorText : ReadErrorText);
}

void TForm1::EEP1ErrorOpenPort(TEEP *)
{
    ShowError(PortErrorText);
}

void TForm1::EEP1NoAnswerDevice(TEEP *)
{
    ShowError(NoAnswerText);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing asks nothing and saves nothing; a running transfer is stopped, and a
    // Write command waiting for its identity read will not go on to write.
    m_closing = true;
    EEP1->Stop();
    QWidget::closeEvent(event);
}
