// Intel HEX files: what the writer makes comes back whole, and every malformed line is
// refused with its number.
#include "IntelHexReader.h"
#include "IntelHexWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Spans at random places, some near or across 64 KiB boundaries, never overlapping.
QVector<MemorySpan> generatedSpans(std::mt19937 &random)
{
    QVector<MemorySpan> spans;
    // The first span starts anywhere in the first three 64 KiB segments, from 0 to 0x2FFFF.
    quint32 next = random() % 0x30000;
    const int count = int(random() % 6);
    for (int s = 0; s < count; ++s) {
        MemorySpan span;
        span.address = next;
        // Sizes run from 0 to 299. An empty span must add nothing to what is read back, and a long
        // one has to be split over many records.
        const int size = int(random() % 300);
        for (int i = 0; i < size; ++i)
            span.bytes.append(char(random()));
        spans.append(span);
        // The next span starts at or after the end of this one. A step of 0 makes the two touch,
        // and one of up to 0x17FFF can skip a whole segment, so the upper address may have to
        // change between them.
        next += quint32(size) + random() % 0x18000;
    }
    return spans;
}

TEST(IntelHex, WhatIsWrittenReadsBackByteForByte)
{
    // The fixed seed gives the same 400 rounds on each run, so a failure can be repeated.
    std::mt19937 random(13);
    for (int round = 0; round < 400; ++round) {
        const QVector<MemorySpan> spans = generatedSpans(random);
        // The empty last entry has to come back too. The reader gives no entry for the line end
        // that closes the text, so an empty line survives only when it is written with a line end
        // of its own.
        const QStringList after{QStringLiteral("; device=7 version=65"), QString()};
        const QByteArray text = IntelHexWriter::write(spans, after);

        IntelHexReader reader;
        ASSERT_TRUE(reader.read(text)) << "refused line " << reader.error().line << "\n"
                                       << text.toStdString();
        // Keyed by address, the expected bytes do not depend on how the spans were cut into
        // records.
        QMap<quint32, quint8> expected;
        for (const MemorySpan &span : spans)
            for (int i = 0; i < span.bytes.size(); ++i)
                expected.insert(span.address + quint32(i), quint8(span.bytes[i]));
        EXPECT_EQ(reader.bytes(), expected);
        EXPECT_EQ(reader.linesAfterEnd(), after);
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith(':')) {
                // A record is a colon, five bytes around the data (length, two of address, type,
                // checksum) and at most 16 data bytes, each byte as two digits. The last 1 is the
                // carriage return that stays when the text is split at line feeds, so the limit is
                // 44.
                ASSERT_LE(line.size(), 1 + 2 * (5 + 16) + 1);
            }
        }
    }
}

TEST(IntelHex, WritesTheKnownRecords)
{
    // The second span begins on the last byte of a segment, so its two bytes need separate records
    // with a new upper address between them.
    const QByteArray text = IntelHexWriter::write(
        {{0x0104, QByteArray::fromHex("01020304")}, {0x1FFFF, QByteArray::fromHex("AABB")}});
    // The checksum makes the bytes of a record add up to 0 modulo 256: 04 + 01 + 04 + 00 + 01 + 02
    // + 03 + 04 is 0x13, so the first line ends in ED. That line has no address record before it
    // because the upper address starts as 0.
    EXPECT_EQ(text.toStdString(),
              ":0401040001020304ED\r\n"
              ":020000040001F9\r\n"
              ":01FFFF00AA57\r\n"
              ":020000040002F8\r\n"
              ":01000000BB44\r\n"
              ":00000001FF\r\n");
}

TEST(IntelHex, AcceptsSegmentAndLinearAddressesLowerCaseAndLineFeeds)
{
    IntelHexReader reader;
    ASSERT_TRUE(reader.read(":020000021000EC\n:0100100042AD\n\n:020000040001F9\n:0100000043BC\n"
                            ":0400000500000000F7\n:00000001ff\n"))
        << "refused line " << reader.error().line;
    // The segment record counts in units of 16, so 0x1000 * 16 + 0x10 is 0x10010. The linear
    // record then replaces that base with 1 * 0x10000. The blank line and the start record add no
    // bytes.
    const QMap<quint32, quint8> expected{{0x10010, 0x42}, {0x10000, 0x43}};
    EXPECT_EQ(reader.bytes(), expected);
}

struct MalformedCase
{
    const char *what;
    const char *file;
    // Counted from 1, blank lines included.
    int line;
    IntelHexError::Kind kind;
    // Compared in every case, so a refusal that concerns no address must leave it 0.
    quint32 address = 0;
};

// GoogleTest finds this overload through the namespace of its argument and prints the name instead
// of the raw bytes of the struct.
void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.what;
}

class MalformedLine : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedLine, IsRefusedWithItsNumber)
{
    const MalformedCase &c = GetParam();
    IntelHexReader reader;
    EXPECT_FALSE(reader.read(c.file));
    EXPECT_EQ(reader.error().line, c.line);
    EXPECT_EQ(reader.error().kind, c.kind);
    EXPECT_EQ(reader.error().address, c.address);
    // A refusal also drops the bytes of the good lines before the bad one, so no partial content
    // is left to use.
    EXPECT_TRUE(reader.bytes().isEmpty());
}

const char *const Good = ":0100000042BD\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLine,
    ::testing::Values(
        MalformedCase{"no colon",
                      ":0100000042BD\r\n0100010043BB\r\n:00000001FF\r\n",
                      2,
                      IntelHexError::NoColon},
        MalformedCase{"odd digit count",
                      ":0100000042BD\r\n:0100010043B\r\n:00000001FF\r\n",
                      2,
                      IntelHexError::NotHexDigits},
        MalformedCase{"not a hex digit",
                      ":0100000042BD\r\n:01000100G3BB\r\n:00000001FF\r\n",
                      2,
                      IntelHexError::NotHexDigits},
        MalformedCase{"trailing space",
                      ":0100000042BD \r\n:00000001FF\r\n",
                      1,
                      IntelHexError::NotHexDigits},
        MalformedCase{"too short",
                      ":0100000042BD\r\n\r\n:000001FF\r\n",
                      3,
                      IntelHexError::TooShort},
        MalformedCase{"length byte too big",
                      ":0200000042BC\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::WrongLength},
        MalformedCase{"length byte too small",
                      ":000000004242\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::WrongLength},
        MalformedCase{"checksum",
                      ":0100000042BE\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::WrongChecksum},
        MalformedCase{"unknown type",
                      ":0100000642B7\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::UnknownType},
        MalformedCase{"end record with data", ":0100000142BC\r\n", 1, IntelHexError::EndWithData},
        MalformedCase{"address record of one byte",
                      ":01000004FFFC\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::WrongAddressRecord},
        MalformedCase{"start record of two bytes",
                      ":020000050000F9\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::WrongStartRecord},
        MalformedCase{"across 64 KiB",
                      ":02FFFF0042437B\r\n:00000001FF\r\n",
                      1,
                      IntelHexError::CrossesSegment},
        MalformedCase{"repeated address",
                      ":0100000042BD\r\n:02000000424379\r\n:00000001FF\r\n",
                      2,
                      IntelHexError::RepeatedAddress,
                      0x0000},
        MalformedCase{"no end record", ":0100000042BD\r\n", 2, IntelHexError::NoEndRecord},
        MalformedCase{"no end record, no last line end",
                      ":0100000042BD",
                      2,
                      IntelHexError::NoEndRecord},
        MalformedCase{"empty file", "", 1, IntelHexError::NoEndRecord}));

TEST(IntelHex, LinesAfterTheEndRecordAreNotRecords)
{
    IntelHexReader reader;
    // The second line after the end has a colon but no hex digits; it must be kept as text,
    // without its carriage return, and must not make the read fail.
    ASSERT_TRUE(reader.read(QByteArray(Good) + ":00000001FF\r\nnot a record\r\n:zz\r\n"));
    EXPECT_EQ(reader.linesAfterEnd(),
              (QStringList{QStringLiteral("not a record"), QStringLiteral(":zz")}));
}

}
