#include "DeviceFrames.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

// The tests of the analyser's replies, fed with whatever could come down the line.
// The first two bytes pick the device number, the rest is the reply.

namespace {

void checkReadAndWriteReplies(const QByteArray &reply)
{
    if (reply.size() != DeviceFrames::WriteReplySize) {
        // Only a reply of the echo's size can be the echo, even of the value its first
        // two bytes would read as.
        const quint8 likeliest =
            reply.size() > DeviceFrames::ReadReplySize ? DeviceFrames::decodeReadReply(reply) : 0;
        FUZZ_REQUIRE(!DeviceFrames::isWriteReplyOk(likeliest, reply));
        FUZZ_REQUIRE(!DeviceFrames::isWriteReplyOk(0, reply));
    } else {
        int acceptedWrites = 0;
        for (int value = 0; value < 256; ++value) {
            if (!DeviceFrames::isWriteReplyOk(quint8(value), reply))
                continue;
            ++acceptedWrites;
            // The only echo accepted is that of the value's own data bytes, which also
            // read back as that value.
            FUZZ_REQUIRE(reply == DeviceFrames::writeFrame(0, 0, quint8(value)).right(2));
            FUZZ_REQUIRE(DeviceFrames::decodeReadReply(reply) == value);
        }
        FUZZ_REQUIRE(acceptedWrites <= 1);
    }

    if (reply.size() >= DeviceFrames::ReadReplySize) {
        // Only the low nibbles carry the byte: the tags may be anything.
        QByteArray retagged = reply.left(DeviceFrames::ReadReplySize);
        retagged[0] = char((quint8(retagged[0]) & 0x0F) | 0x80);
        retagged[1] = char((quint8(retagged[1]) & 0x0F) | 0x80);
        FUZZ_REQUIRE(DeviceFrames::decodeReadReply(retagged)
                     == DeviceFrames::decodeReadReply(reply));
        FUZZ_REQUIRE(DeviceFrames::isWriteReplyOk(DeviceFrames::decodeReadReply(reply), retagged));
    }
}

void checkQueryReply(quint16 device, const QByteArray &reply)
{
    const QByteArray query = DeviceFrames::queryFrame(device);
    const quint8 version = DeviceFrames::versionFromQueryReply(query, reply);
    const bool echoed = reply.size() == DeviceFrames::QueryReplySize
        && reply.mid(1, DeviceFrames::HeaderSize) == DeviceFrames::header(device);
    FUZZ_REQUIRE(version == (echoed ? quint8(reply[0]) : 0));
    // A query too short to hold a header is never answered.
    FUZZ_REQUIRE(
        DeviceFrames::versionFromQueryReply(query.left(DeviceFrames::HeaderSize - 1), reply) == 0);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const quint16 device = quint16(data[0] | (data[1] << 8));
    const QByteArray reply(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    checkReadAndWriteReplies(reply);
    checkQueryReply(device, reply);
    return 0;
}
