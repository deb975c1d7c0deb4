#include "EEPRWThread.h"

#include "ComPort.h"
#include "DeviceFrames.h"
#include "LineSettings.h"
#include "ProgressTicks.h"

#include <utility>

TEEPRWThread::TEEPRWThread(const QString &portName, quint16 deviceNumber,
                           const RangeWords &words, bool isRead, QObject *parent)
    : QThread(parent)
    , IsRead(isRead)
    , DeviceNumber(deviceNumber)
    , m_portName(portName)
{
    quint32 total = 0;
    for (int k = 0; k + 1 < words.size(); k += 2) {
        const TAddrRange range{words[k], words[k + 1]};
        Ranges.append(range);
        m_rangesFit = m_rangesFit && range.First <= range.Last;
        total += quint32(range.Last - range.First + 1);
    }
    m_rangesFit = m_rangesFit && total <= 0xFFFF;
    Total = quint16(total);
    Staging = QByteArray(Total, '\0');
}

TEEPRWThread::~TEEPRWThread() = default;

void TEEPRWThread::run()
{
    try {
        m_port = std::make_unique<ComPort>();
        m_port->setPortName(m_portName);
        m_port->setReadTotalTimeout(LineSettings::WorkerReadTimeoutMs);
        transfer();
    } catch (...) {
        // An error of the port library ends the transfer as a failed one; Failed tells
        // the component, nothing else does.
    }
    m_port.reset();
}

void TEEPRWThread::transfer()
{
    // Ranges that would not fit Staging are not transferred at all.
    if (!m_rangesFit)
        return;
    if (!m_port->open())
        requestInterruption();
    if (isInterruptionRequested())
        return;

    ProgressTicks ticks(Total);
    int i = 0;
    for (const TAddrRange &range : std::as_const(Ranges)) {
        m_port->purge();
        for (int a = range.First; a <= range.Last; ++a) {
            if (IsRead)
                Staging[i] = char(ReadByte(quint16(a)));
            else
                WriteByte(quint16(a), quint8(Staging[i]));
            if (isInterruptionRequested())
                return;
            ++i;
            if (ticks.byteDone() && OnProgress)
                OnProgress();
        }
    }
    Failed = false;
}

quint8 TEEPRWThread::ReadByte(quint16 address)
{
    const QByteArray frame = DeviceFrames::readFrame(DeviceNumber, address);
    if (m_port->write(frame) == frame.size()) {
        const QByteArray reply = m_port->read(DeviceFrames::ReadReplySize);
        if (reply.size() == DeviceFrames::ReadReplySize)
            return DeviceFrames::decodeReadReply(reply);
    }
    requestInterruption();
    return 0;
}

void TEEPRWThread::WriteByte(quint16 address, quint8 value)
{
    const QByteArray frame = DeviceFrames::writeFrame(DeviceNumber, address, value);
    if (m_port->write(frame) == frame.size()) {
        const QByteArray reply = m_port->read(DeviceFrames::WriteReplySize);
        if (reply.size() == DeviceFrames::WriteReplySize
            && DeviceFrames::isWriteReplyOk(value, reply))
            return;
    }
    requestInterruption();
}
