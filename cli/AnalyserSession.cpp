/*
 * Turns the callbacks of the device link into calls that return a CommandOutcome once the work is
 * over. The callbacks set in the constructor just record flags and advance the shown byte count;
 * queryVersion() and transfer() clear the flags they depend on, run the link and then look at the
 * result. read() and write() judge a transfer by its byte count against the total of the ranges. A
 * stop request is never cleared, so it holds for the rest of the session.
 */
#include "AnalyserSession.h"

#include "ComPort.h"
#include "InterruptSignal.h"
#include "ProgressTicks.h"
#include "UserTexts.h"

#include <QEventLoop>

namespace {

int byteCount(const RangeWords &ranges)
{
    int count = 0;
    // The words are pairs of first and last address, both included: {0, 3, 16, 16} gives 4 + 1 =
    // 5. A last word without a partner is ignored.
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
        // The link ticks after every step-th byte; the exact count comes at the end.
        m_bytesShown += m_tickStep;
        if (m_progress)
            m_progress(m_bytesShown);
    };
    m_eep.OnCompleteReadWrite = [this](TEEP *, bool error) { m_transferFailed = error; };
    connect(&m_interrupt, &InterruptSignal::interrupted, this, &AnalyserSession::stop);
}

CommandOutcome AnalyserSession::queryVersion(quint8 &version)
{
    // Only the callbacks set these flags, so one left from an earlier query would fail this one.
    m_portFailed = false;
    m_noAnswer = false;
    try {
        version = m_eep.QueryVersion();
    } catch (const ComPortError &error) {
        return {ExitStatus::PortLibraryError, UserTexts::versionQueryPortError(m_eep.Port, error)};
    }
    if (m_portFailed)
        return {ExitStatus::PortNotOpened, UserTexts::portError()};
    if (m_noAnswer)
        return {ExitStatus::NoAnswer, UserTexts::noAnswer()};
    // Comes after the two flags: a zero version counts as an unrecognised reply only when neither
    // of them was raised.
    if (version == 0)
        return {ExitStatus::UnrecognisedReply, UserTexts::unrecognisedReply()};
    return {};
}

CommandOutcome AnalyserSession::read(const RangeWords &ranges,
                                     const std::function<void(int)> &progress)
{
    const int total = byteCount(ranges);
    const int done = transfer(ranges, true, progress);
    // The count is compared before the stop request, so a Ctrl+C that comes when all bytes are
    // already done still leaves a success.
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
    return {ExitStatus::WriteFailed, UserTexts::writeFailedAfter(done, total)};
}

int AnalyserSession::transfer(const RangeWords &ranges, bool isRead,
                              const std::function<void(int)> &progress)
{
    m_transferFailed = false;
    m_bytesShown = 0;
    m_tickStep = ProgressTicks(quint16(byteCount(ranges))).bytesPerTick();
    m_progress = progress;

    // Ctrl+C may have come at any moment since the last transfer, its signal not yet seen.
    if (m_interrupt.raised()) {
        m_stopRequested = true;
        m_progress = nullptr;
        return 0;
    }
    QEventLoop loop;
    connect(&m_eep, &TEEP::transferEnded, &loop, &QEventLoop::quit);
    if (isRead)
        m_eep.StartRead(ranges);
    else
        m_eep.StartWrite(ranges);
    // A quit() sent before exec() has no effect, so if the transfer ended inside the start call,
    // entering the loop would wait for a signal that has already passed.
    if (m_eep.Busy())
        loop.exec();
    m_progress = nullptr;
    const int done = m_eep.BytesDone();
    // Ticks advance in whole steps: with a step of 4 and 10 bytes they show 4 and 8, and this call
    // shows 10.
    if (progress && !m_transferFailed)
        progress(done);
    return done;
}

void AnalyserSession::stop()
{
    // Lets read() and write() tell a stop from a failure, as both leave the count short of the
    // total.
    m_stopRequested = true;
    m_eep.Stop();
}
