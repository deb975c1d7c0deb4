#include "DeviceFrames.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace DeviceFrames;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

struct FrameCase
{
    const char *what;
    QByteArray frame;
    const char *expected;
};

void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.what;
}

class FrameBytes : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameBytes, MatchTheWire)
{
    EXPECT_EQ(GetParam().frame.toHex(' '), hex(GetParam().expected).toHex(' ')) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FrameBytes,
    ::testing::Values(
        FrameCase{"read dev 1 addr 291", readFrame(1, 291), "91 A0 A0 A0 0A 83 82 81 80"},
        FrameCase{"write dev 1 addr 291 0x5C",
                  writeFrame(1, 291, 0x5C),
                  "91 A0 A0 A0 01 83 82 81 80 8C 85"},
        FrameCase{"query dev 1", queryFrame(1), "91 A0 A0 A0 08"},
        FrameCase{"read dev 300 addr 3000", readFrame(300, 3000), "9C A2 A1 A0 0B 88 8B 83 80"},
        FrameCase{"write dev 300 addr 3000 0xFF",
                  writeFrame(300, 3000, 0xFF),
                  "9C A2 A1 A0 02 88 8B 83 80 8F 8F"},
        FrameCase{"query dev 300", queryFrame(300), "9C A2 A1 A0 08"},
        FrameCase{"last low address", readFrame(1, 2047), "91 A0 A0 A0 0A 8F 8F 87 80"},
        FrameCase{"first high address", readFrame(1, 2048), "91 A0 A0 A0 0B 80 80 80 80"},
        FrameCase{"last address of the image",
                  readFrame(65535, 34815),
                  "9F AF AF AF 0B 8F 8F 8F 87"},
        FrameCase{"write to the first high address",
                  writeFrame(1, 2048, 0x00),
                  "91 A0 A0 A0 02 80 80 80 80 80 80"},
        FrameCase{"write to the last low address",
                  writeFrame(1, 2047, 0xA5),
                  "91 A0 A0 A0 01 8F 8F 87 80 85 8A"},
        FrameCase{"header of device 0", header(0), "90 A0 A0 A0"},
        FrameCase{"header of device 65535", header(65535), "9F AF AF AF"},
        FrameCase{"header nibble order", header(0x1234), "94 A3 A2 A1"},
        FrameCase{"query with another command byte", queryFrame(0x1234, 0x05), "94 A3 A2 A1 05"}));

TEST(ReadReply, DecodesLowNibblesAndIgnoresTags)
{
    EXPECT_EQ(decodeReadReply(hex("8C 85")), 0x5C);
    EXPECT_EQ(decodeReadReply(hex("3C F5")), 0x5C);
    EXPECT_EQ(decodeReadReply(hex("00 00")), 0x00);
    EXPECT_EQ(decodeReadReply(hex("FF FF")), 0xFF);
}

struct WriteReplyCase
{
    quint8 value;
    const char *reply;
    bool ok;
};

void PrintTo(const WriteReplyCase &c, std::ostream *os)
{
    *os << c.reply;
}

class WriteReply : public ::testing::TestWithParam<WriteReplyCase>
{
};

TEST_P(WriteReply, MustRepeatBothDataBytesExactly)
{
    EXPECT_EQ(isWriteReplyOk(GetParam().value, hex(GetParam().reply)), GetParam().ok)
        << GetParam().reply;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteReply,
    ::testing::Values(WriteReplyCase{0x5C, "8C 85", true}, WriteReplyCase{0xFF, "8F 8F", true},
                      WriteReplyCase{0x5C, "0C 05", false}, // right nibbles, no tags
                      WriteReplyCase{0x5C, "85 8C", false}, // swapped
                      WriteReplyCase{0x5C, "8C", false},    // short
                      WriteReplyCase{0x5C, "8C 85 00", false},
                      WriteReplyCase{0x00, "80 80", true}));

struct QueryReplyCase
{
    const char *what;
    const char *reply;
    quint8 version;
};

void PrintTo(const QueryReplyCase &c, std::ostream *os)
{
    *os << c.what;
}

class QueryReply : public ::testing::TestWithParam<QueryReplyCase>
{
};

TEST_P(QueryReply, VersionOnlyWhenTheHeaderIsRepeated)
{
    EXPECT_EQ(versionFromQueryReply(queryFrame(300), hex(GetParam().reply)), GetParam().version)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryReply,
    ::testing::Values(QueryReplyCase{"echo after version 65", "41 9C A2 A1 A0", 65},
                      QueryReplyCase{"echo after version 0", "00 9C A2 A1 A0", 0},
                      QueryReplyCase{"reordered echo", "41 A2 9C A1 A0", 0},
                      QueryReplyCase{"echo of another device", "41 91 A0 A0 A0", 0},
                      QueryReplyCase{"command byte echoed instead", "41 A2 A1 A0 08", 0},
                      QueryReplyCase{"four bytes only", "41 9C A2 A1", 0}));

}
