#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Cuts the byte stream an analyser receives into frames. A byte tagged 0x9 always starts
// a new frame, so the parser falls back into step after any garbage.
struct ParsedFrame
{
    enum class Kind { Read, Write, Query, Invalid };

    Kind kind = Kind::Invalid;
    // Every byte of the frame as received (for Invalid: the bytes given up on).
    QByteArray bytes;
    quint16 device = 0;
    // The device address, high-area offset already added back.
    quint32 address = 0;
    quint8 value = 0;
};

class FrameParser
{
public:
    // Appends to `out` the frames (or abandoned bytes) that this byte completes.
    void feed(quint8 byte, std::vector<ParsedFrame> &out);

    bool inFrame() const { return !m_bytes.isEmpty(); }

private:
    void giveUp(std::vector<ParsedFrame> &out);
    int expectedSize() const;
    ParsedFrame decode(ParsedFrame::Kind kind) const;

    QByteArray m_bytes;
    // Set while m_bytes holds stray bytes outside any frame.
    bool m_stray = false;
};
