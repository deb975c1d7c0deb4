#include "DeviceFrames.h"

namespace DeviceFrames {

namespace {

char tagged(quint8 tag, unsigned value)
{
    return char(tag | (value & 0x0F));
}

void appendNibbles(QByteArray &frame, unsigned value, int count)
{
    for (int i = 0; i < count; ++i)
        frame.append(tagged(0x80, value >> (4 * i)));
}

// The high area is addressed by its offset from 2048, under its own command.
QByteArray addressedFrame(quint16 device, quint16 address, quint8 lowCommand, quint8 highCommand)
{
    const bool high = address >= HighAreaStart;
    QByteArray frame = header(device);
    frame.append(char(high ? highCommand : lowCommand));
    appendNibbles(frame, high ? unsigned(address - HighAreaStart) : address, 4);
    return frame;
}

}

QByteArray header(quint16 device)
{
    QByteArray h;
    h.reserve(HeaderSize);
    h.append(tagged(0x90, device));
    h.append(tagged(0xA0, device >> 4));
    h.append(tagged(0xA0, device >> 8));
    h.append(tagged(0xA0, device >> 12));
    return h;
}

QByteArray readFrame(quint16 device, quint16 address)
{
    return addressedFrame(device, address, CmdReadLow, CmdReadHigh);
}

QByteArray writeFrame(quint16 device, quint16 address, quint8 value)
{
    QByteArray frame = addressedFrame(device, address, CmdWriteLow, CmdWriteHigh);
    appendNibbles(frame, value, 2);
    return frame;
}

QByteArray queryFrame(quint16 device, quint8 command)
{
    QByteArray frame = header(device);
    frame.append(char(command));
    return frame;
}

quint8 decodeReadReply(const QByteArray &reply)
{
    Q_ASSERT(reply.size() >= ReadReplySize);
    return quint8(((quint8(reply[1]) & 0x0F) << 4) | (quint8(reply[0]) & 0x0F));
}

bool isWriteReplyOk(quint8 value, const QByteArray &reply)
{
    const QByteArray frame = writeFrame(0, 0, value);
    return reply == frame.right(WriteReplySize);
}

quint8 versionFromQueryReply(const QByteArray &query, const QByteArray &reply)
{
    if (reply.size() != QueryReplySize || query.size() < HeaderSize)
        return 0;
    return reply.mid(1, HeaderSize) == query.left(HeaderSize) ? quint8(reply[0]) : 0;
}

}
