/*
 * Sorts a byte stream into read, write and query frames by the tag in each byte's high nibble, one
 * byte at a time. Bytes collect in m_bytes until the length given by the command is reached, and
 * then decode() builds the frame. Whatever fits no frame comes out as Invalid instead of being
 * lost.
 */
#include "FrameParser.h"

namespace {

constexpr quint8 tagOf(quint8 byte)
{
    return byte & 0xF0;
}

unsigned nibble(const QByteArray &bytes, int i)
{
    return unsigned(quint8(bytes[i]) & 0x0F);
}

constexpr int HeaderSize = 4;
constexpr int CommandOffset = 4;
constexpr int ReadSize = 9;
constexpr int WriteSize = 11;
constexpr int QuerySize = 5;
constexpr quint32 HighAreaStart = 2048;

}

void FrameParser::feed(quint8 byte, std::vector<ParsedFrame> &out)
{
    if (tagOf(byte) == 0x90) {
        giveUp(out);
        m_bytes.append(char(byte));
        m_stray = false;
        return;
    }
    // Bytes outside a frame gather into one run, reported only when the next 0x9 byte arrives.
    if (m_bytes.isEmpty() || m_stray) {
        m_bytes.append(char(byte));
        m_stray = true;
        return;
    }

    const int position = int(m_bytes.size());
    m_bytes.append(char(byte));
    bool fits = false;
    if (position < HeaderSize)
        fits = tagOf(byte) == 0xA0;
    else if (position == CommandOffset)
        fits = byte == 0x0A || byte == 0x0B || byte == 0x01 || byte == 0x02 || byte == 0x08;
    else
        fits = tagOf(byte) == 0x80;
    // The misfit goes out with the frame it broke: 90 A0 55 gives one Invalid of three bytes.
    if (!fits) {
        giveUp(out);
        return;
    }

    if (m_bytes.size() == expectedSize()) {
        const quint8 command = quint8(m_bytes[CommandOffset]);
        ParsedFrame::Kind kind = ParsedFrame::Kind::Query;
        if (command == 0x0A || command == 0x0B)
            kind = ParsedFrame::Kind::Read;
        else if (command == 0x01 || command == 0x02)
            kind = ParsedFrame::Kind::Write;
        out.push_back(decode(kind));
        m_bytes.clear();
    }
}

void FrameParser::giveUp(std::vector<ParsedFrame> &out)
{
    if (m_bytes.isEmpty())
        return;
    ParsedFrame frame;
    frame.bytes = m_bytes;
    out.push_back(frame);
    m_bytes.clear();
    m_stray = false;
}

int FrameParser::expectedSize() const
{
    // The command is not in yet; any size above four keeps the frame open.
    if (m_bytes.size() <= CommandOffset)
        return ReadSize;
    switch (quint8(m_bytes[CommandOffset])) {
    case 0x01:
    case 0x02:
        return WriteSize;
    case 0x08:
        return QuerySize;
    default:
        return ReadSize;
    }
}

ParsedFrame FrameParser::decode(ParsedFrame::Kind kind) const
{
    ParsedFrame frame;
    frame.kind = kind;
    frame.bytes = m_bytes;
    // Nibbles come lowest first, so 95 A2 A0 A0 is device 0x0025, or 37.
    for (int i = 0; i < HeaderSize; ++i)
        frame.device = quint16(frame.device | (nibble(m_bytes, i) << (4 * i)));
    if (kind == ParsedFrame::Kind::Query)
        return frame;
    for (int i = 0; i < 4; ++i)
        frame.address |= nibble(m_bytes, CommandOffset + 1 + i) << (4 * i);
    const quint8 command = quint8(m_bytes[CommandOffset]);
    // These commands count from the start of the high area: 16 on the wire becomes 2064.
    if (command == 0x0B || command == 0x02)
        frame.address += HighAreaStart;
    if (kind == ParsedFrame::Kind::Write)
        frame.value = quint8(nibble(m_bytes, 9) | (nibble(m_bytes, 10) << 4));
    return frame;
}
