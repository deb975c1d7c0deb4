#include "DeviceFrames.h"
#include "FrameParser.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The simulated analyser's frame parser, fed with any byte stream. The first five bytes
// also describe one well-formed write that follows the stream.

namespace {

// The frame our encoder makes for the parsed fields, where it would pick the same command.
bool reencodes(const ParsedFrame &frame)
{
    const quint8 command = quint8(frame.bytes[DeviceFrames::HeaderSize]);
    switch (frame.kind) {
    case ParsedFrame::Kind::Query:
        return DeviceFrames::queryFrame(frame.device, command) == frame.bytes;
    case ParsedFrame::Kind::Read:
    case ParsedFrame::Kind::Write: {
        const bool high =
            command == DeviceFrames::CmdReadHigh || command == DeviceFrames::CmdWriteHigh;
        // A low command names its address as is, so one past the low area is not ours.
        if (frame.address > 0xFFFF || high != (frame.address >= DeviceFrames::HighAreaStart))
            return true;
        const quint16 address = quint16(frame.address);
        return frame.kind == ParsedFrame::Kind::Read
            ? DeviceFrames::readFrame(frame.device, address) == frame.bytes
            : DeviceFrames::writeFrame(frame.device, address, frame.value) == frame.bytes;
    }
    case ParsedFrame::Kind::Invalid:
        break;
    }
    return false;
}

int sizeOf(ParsedFrame::Kind kind)
{
    switch (kind) {
    case ParsedFrame::Kind::Read:
        return DeviceFrames::ReadFrameSize;
    case ParsedFrame::Kind::Write:
        return DeviceFrames::WriteFrameSize;
    case ParsedFrame::Kind::Query:
        return DeviceFrames::QueryFrameSize;
    case ParsedFrame::Kind::Invalid:
        break;
    }
    return -1;
}

void checkFrames(const std::vector<ParsedFrame> &frames)
{
    for (const ParsedFrame &frame : frames) {
        FUZZ_REQUIRE(!frame.bytes.isEmpty());
        if (frame.kind == ParsedFrame::Kind::Invalid)
            continue;
        FUZZ_REQUIRE(frame.bytes.size() == sizeOf(frame.kind));
        FUZZ_REQUIRE((quint8(frame.bytes[0]) & 0xF0) == 0x90);
        FUZZ_REQUIRE(reencodes(frame));
    }
}

QByteArray joined(const std::vector<ParsedFrame> &frames)
{
    QByteArray bytes;
    for (const ParsedFrame &frame : frames)
        bytes += frame.bytes;
    return bytes;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    FrameParser parser;
    std::vector<ParsedFrame> frames;
    for (char byte : stream)
        parser.feed(quint8(byte), frames);

    checkFrames(frames);
    // Every byte comes out once, in order, in a frame or among the bytes given up on.
    const QByteArray seen = joined(frames);
    FUZZ_REQUIRE(stream.startsWith(seen));
    FUZZ_REQUIRE(parser.inFrame() == (seen.size() < stream.size()));

    // Whatever came before, a whole frame is recognised.
    const quint8 at = size > 0 ? data[0] : 0;
    const quint16 device = quint16(size > 2 ? data[1] | (data[2] << 8) : 1);
    const quint16 address = quint16(size > 4 ? data[3] | (data[4] << 8) : 0);
    const QByteArray write = DeviceFrames::writeFrame(device, address, at);
    std::vector<ParsedFrame> after;
    for (char byte : write)
        parser.feed(quint8(byte), after);
    checkFrames(after);
    FUZZ_REQUIRE(!after.empty());
    const ParsedFrame &last = after.back();
    FUZZ_REQUIRE(last.kind == ParsedFrame::Kind::Write);
    FUZZ_REQUIRE(last.device == device && last.address == address && last.value == at);
    FUZZ_REQUIRE(!parser.inFrame());
    FUZZ_REQUIRE(joined(frames) + joined(after) == stream + write);
    return 0;
}
