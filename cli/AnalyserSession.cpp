#include "AnalyserSession.h"

#include "ComPort.h"
#include "InterruptSignal.h"
#include "UserTexts.h"

#include <QEventLoop>

namespace {

// Below 100 bytes the link reports progress after every byte.
constexpr int ChunkBytes = 99;

// The ranges cut into pieces of at most ChunkBytes bytes, in the same order.
QVector<RangeWords> chunksOf(const RangeWords &ranges)
{
    QVector<RangeWords> chunks{{}};
    int inChunk = 0;
    for (int k = 0; k + 1 < ranges.size(); k += 2) {
        int first = ranges[k];
        const int last = ranges[k + 1];
        while (first <= last) {
            if (inChunk == ChunkBytes) {
                chunks.append(RangeWords());
                inChunk = 0;
            }
            const int count = std::min(last - first + 1, ChunkBytes - inChunk);
            chunks.last() << quint16(first) << quint16(first + count - 1);
            inChunk += count;
            first += count;
        }
    }
    return chunks;
}

int byteCount(const RangeWords &ranges)
{
    int count = 0;
    for (int k = 0; k + 1 < ranges.size(); k += 2)
        count += ranges[k + 1] - ranges[k] + 1;
    return count;
}

}

AnalyserSession::AnalyserSession(const QString &port, quint16 deviceNumber, QObject *parent)
    : QObject(parent)
{
    m_eep.Port = port;
    m_eep.DeviceNumber = deviceNumber;
    m_eep.OnErrorOpenPort = [this](TEEP *) { m_portFailed = true; };
    m_eep.OnNoAnswerDevice = [this](TEEP *) { m_noAnswer = true; };
    m_eep.OnProgressReadWrite = [this](TEEP *) {
        ++m_bytesDone;
        if (m_progress)
            m_progress(m_bytesDone);
    };
    m_eep.OnCompleteReadWrite = [this](TEEP *, bool error) { m_transferFailed = error; };
}

CommandOutcome AnalyserSession::queryVersion(quint8 &version)
{
    m_portFailed = false;
    m_noAnswer = false;
    try {
        version = m_eep.QueryVersion();
    } catch (const ComPortError &error) {
        return {ExitStatus::PortLibraryError,
                UserTexts::cliPortLibraryError().arg(QString::fromLocal8Bit(error.what()))};
    }
    if (m_portFailed)
        return {ExitStatus::PortNotOpened, UserTexts::portError()};
    if (m_noAnswer)
        return {ExitStatus::NoAnswer, UserTexts::noAnswer()};
    if (version == 0)
        return {ExitStatus::UnrecognisedReply, UserTexts::unrecognisedReply()};
    return {};
}

CommandOutcome AnalyserSession::read(const RangeWords &ranges,
                                     const std::function<void(int)> &progress)
{
    const int total = byteCount(ranges);
    const int done = transfer(ranges, true, progress);
    if (done == total)
        return {};
    if (m_stopRequested)
        return {ExitStatus::Interrupted, UserTexts::cliReadInterrupted().arg(done).arg(total)};
    return {ExitStatus::ReadFailed, UserTexts::readError()};
}

CommandOutcome AnalyserSession::write(const RangeWords &ranges,
                                      const std::function<void(int)> &progress)
{
    const int total = byteCount(ranges);
    const int done = transfer(ranges, false, progress);
    if (done == total)
        return {};
    if (m_stopRequested)
        return {ExitStatus::Interrupted, UserTexts::writeInterrupted(done, total)};
    return {ExitStatus::WriteFailed, UserTexts::writeError()};
}

int AnalyserSession::transfer(const RangeWords &ranges, bool isRead,
                              const std::function<void(int)> &progress)
{
    InterruptSignal interrupt;
    connect(&interrupt, &InterruptSignal::interrupted, this, &AnalyserSession::stop);
    m_stopRequested = false;
    m_bytesDone = 0;
    m_progress = progress;

    for (const RangeWords &chunk : chunksOf(ranges)) {
        if (m_stopRequested || !runTransfer(chunk, isRead))
            break;
    }
    m_progress = nullptr;
    return m_bytesDone;
}

bool AnalyserSession::runTransfer(const RangeWords &chunk, bool isRead)
{
    m_transferFailed = false;
    QEventLoop loop;
    connect(&m_eep, &TEEP::transferEnded, &loop, &QEventLoop::quit);
    if (isRead)
        m_eep.StartRead(chunk);
    else
        m_eep.StartWrite(chunk);
    if (!m_eep.Busy())
        return false;
    loop.exec();
    return !m_transferFailed;
}

void AnalyserSession::stop()
{
    m_stopRequested = true;
    m_eep.Stop();
}
