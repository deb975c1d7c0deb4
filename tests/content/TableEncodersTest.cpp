/*
 * Checks the bytes that the encoders store for the coefficient, constant and display tables, and
 * what they leave untouched when a cell is refused. Most tests encode into a patterned image and
 * compare it whole with a copy in which only the expected bytes were changed, so a write outside
 * the intended place fails too. The two number tables are filled from one list of texts with known
 * bytes. Parameterised cases then vary a single cell, date or mask.
 */
#include "ImageTestSupport.h"
#include "MemoryMap.h"
#include "TableEncoders.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace {

const QString Comma = QStringLiteral(",");
const QString Point = QStringLiteral(".");

// Cell texts with the bytes the analyser must hold for them.
struct KnownFloat
{
    const char *text;
    // In address order: three bytes of sign and fraction, low byte first, then the exponent as a
    // signed byte.
    std::array<quint8, 4> bytes;
};

// For example -2,5 is -1,25 * 2^1: the exponent byte is 01, and 1,25 * 0x400000 = 0x500000 with
// the sign bit 0x800000 gives D0 00 00. A fraction that does not fit is cut for positive values,
// but the magnitude is rounded up for negative ones. That is why ,1 ends in 666666 while -0,1 has
// 67 in its lowest byte.
const std::vector<KnownFloat> KnownFloats = {
    {"1", {0x00, 0x00, 0x40, 0x00}},
    {" -1,0 ", {0x00, 0x00, 0xC0, 0x00}},
    {"0,5", {0x00, 0x00, 0x40, 0xFF}},
    {"25e-2", {0x00, 0x00, 0x40, 0xFE}},
    {"1E2", {0x00, 0x00, 0x64, 0x06}},
    {"0", {0x00, 0x00, 0x00, 0x00}},
    {",1", {0x66, 0x66, 0x66, 0xFC}},
    {"-0,1", {0x67, 0x66, 0xE6, 0xFC}},
    {"-2,5", {0x00, 0x00, 0xD0, 0x01}},
    {"1,2345", {0x0C, 0x02, 0x4F, 0x00}},
    {"-1,2345", {0x0D, 0x02, 0xCF, 0x00}},
    {"70000", {0x00, 0x5C, 0x44, 0x10}},
    {"+7e4", {0x00, 0x5C, 0x44, 0x10}},
};

// Walks through the 13 entries in turn, so row 13 takes entry 0 and row 57 takes entry 5. Texts
// and expected bytes must both come through here to stay matched.
const KnownFloat &KnownFloatForRow(int row)
{
    return KnownFloats[std::size_t(row) % KnownFloats.size()];
}

// Row 1 is the cycle, a whole number kept in one byte, so the caller gives it separately; the
// other 56 rows are device floats.
QStringList Coefficients(const QString &cycle)
{
    QStringList values{cycle};
    for (int row = 2; row <= CoefficientRowCount; ++row)
        values << QString::fromUtf8(KnownFloatForRow(row).text);
    return values;
}

QStringList Constants()
{
    QStringList values;
    // The shift by 5 starts this table at a different entry than the coefficients, so mixing up
    // the two tables shows. Expected bytes need the same shift.
    for (int row = 1; row <= ConstantRowCount; ++row)
        values << QString::fromUtf8(KnownFloatForRow(row + 5).text);
    return values;
}

// Rows count from 1. A test can pass another shownText to see whether a text that is nearly right
// counts as shown.
QStringList Mask(std::initializer_list<int> shownRows, const QString &shownText = ShownEntryText)
{
    QStringList values(DisplayRowCount, HiddenEntryText);
    for (int row : shownRows)
        values[row - 1] = shownText;
    return values;
}

// Writes as many bytes as the list holds, from address upwards, without a range check.
void Put(DeviceImage &image, int address, std::initializer_list<quint8> bytes)
{
    for (quint8 b : bytes)
        image[address++] = b;
}

// For the four-byte values kept in the case tables.
void Put(DeviceImage &image, int address, const std::array<quint8, 4> &bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
}

TEST(WriteCommandContent, WholeTablesByteForByte)
{
    auto image = PatternedImage();
    // Recognisable identity bytes, 0xA0 to 0xB3. They are set before the copy is made, so they are
    // expected to stay in place.
    for (int i = 0; i < 20; ++i)
        (*image)[2096 + i] = quint8(0xA0 + i);
    auto expected = std::make_unique<DeviceImage>(*image);

    ASSERT_TRUE(
        EncodeCoefficients(Coefficients(QStringLiteral("5")), ServiceMode, Comma, *image).ok());
    ASSERT_TRUE(EncodeConstants(Constants(), QDate(2015, 12, 31), Comma, *image).ok());
    QStringList mask(DisplayRowCount, ShownEntryText);
    // Rows 2 and 9 are left out, one with the hidden text and one with an empty cell. Both clear
    // their bit, so the mask begins FD FE.
    mask[1] = HiddenEntryText;
    mask[8] = QString();
    // Must come after EncodeCoefficients, which zeroes two bytes of the mask copy at 6592.
    ASSERT_TRUE(EncodeDisplayMask(mask, ServiceMode, *image));
    ASSERT_TRUE(MergeIdentity(*image, ServiceMode));

    Put(*expected, 260, {0xFD, 0xFE, 0xFF, 0x07});
    Put(*expected, 6346, {10, 5});
    // The identity is stored with its last 8 bytes first and its first 12 after them.
    for (int i = 0; i < 8; ++i)
        (*expected)[6348 + i] = quint8(0xA0 + 12 + i);
    for (int i = 0; i < 12; ++i)
        (*expected)[6356 + i] = quint8(0xA0 + i);
    // Row 57 ends at 6591, just before the mask copy.
    for (int row = 2; row <= 57; ++row)
        Put(*expected, 6368 + 4 * (row - 2), KnownFloatForRow(row).bytes);
    Put(*expected, 6592, {0xFD, 0xFE, 0xFF, 0x07});
    // A 1, the month 12, a 1, and the year less 2000.
    Put(*expected, 2152, {0x01, 0x0C, 0x01, 0x0F});
    for (int row = 1; row <= 16; ++row)
        Put(*expected, 2156 + 4 * (row - 1), KnownFloatForRow(row + 5).bytes);
    // The word after the sixteenth constant is set to zero.
    Put(*expected, 2220, {0, 0, 0, 0});

    EXPECT_TRUE(SameImage(*image, *expected));
}

TEST(WriteCommandContent, PointSeparatorReadsPointTexts)
{
    auto image = PatternedImage();
    QStringList values(ConstantRowCount, QStringLiteral("0.25"));
    ASSERT_TRUE(EncodeConstants(values, QDate(2020, 1, 1), Point, *image).ok());
    // 0.25 is 2^-2, so the exponent, the fourth byte of each word, is 0xFE.
    for (int row = 1; row <= 16; ++row)
        EXPECT_EQ((*image)[2156 + 4 * (row - 1) + 3], 0xFE) << "row " << row;

    // A comma is refused while the point is the separator. The index 6 is reported as row 7.
    values[6] = QStringLiteral("0,25");
    const EncodeResult result = EncodeConstants(values, QDate(2020, 1, 1), Point, *image);
    EXPECT_EQ(result.status, EncodeResult::BadValue);
    EXPECT_EQ(result.badRow, 7);
}

// The cycle is stored as the low 8 bits of a whole number, so a value over 255 is cut and not
// refused.
struct CycleCase
{
    const char *text;
    bool converts;
    quint8 byte; // at 6347 when it converts
};

void PrintTo(const CycleCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class CycleRow : public ::testing::TestWithParam<CycleCase>
{
};

// On success the block holds the mode, the row-1 byte, the 56 values and two zero
// bytes under the mask's place; identity and mask bytes are not touched.
TEST_P(CycleRow, StoresLow8BitsOrFailsAfterTheModeByte)
{
    const CycleCase &c = GetParam();
    auto image = PatternedImage();
    // The mode byte is expected in either outcome, because it is stored before row 1 is converted.
    auto expected = std::make_unique<DeviceImage>(*image);
    (*expected)[6346] = 10;

    const EncodeResult result =
        EncodeCoefficients(Coefficients(QString::fromUtf8(c.text)), ServiceMode, Comma, *image);

    if (c.converts) {
        EXPECT_TRUE(result.ok());
        (*expected)[6347] = c.byte;
        for (int row = 2; row <= 57; ++row)
            Put(*expected, 6368 + 4 * (row - 2), KnownFloatForRow(row).bytes);
        // Only 6592 and 6593 become zero; the other two bytes of the mask copy keep the pattern.
        Put(*expected, 6592, {0, 0});
    } else {
        EXPECT_EQ(result.status, EncodeResult::BadValue);
        EXPECT_EQ(result.badRow, 1);
    }
    EXPECT_TRUE(SameImage(*image, *expected));
}

// 300 is 0x12C, which leaves 0x2C. Both $ and 0x introduce hex digits. Leading spaces are accepted
// but a trailing one is not. A decimal text must fit a signed 32-bit number, so 2147483648 is
// refused, while $FFFFFFFF passes with all 32 bits set.
INSTANTIATE_TEST_SUITE_P(
    Texts, CycleRow,
    ::testing::Values(CycleCase{"300", true, 0x2C}, CycleCase{"-1", true, 0xFF},
                      CycleCase{"  10", true, 0x0A}, CycleCase{"$1F", true, 0x1F},
                      CycleCase{"0x100", true, 0x00}, CycleCase{"-2147483648", true, 0x00},
                      CycleCase{"$FFFFFFFF", true, 0xFF}, CycleCase{"10 ", false, 0},
                      CycleCase{"", false, 0}, CycleCase{"1,0", false, 0},
                      CycleCase{"2147483648", false, 0}));

struct BadCell
{
    // Counted from 1, as EncodeResult reports it.
    int row;
    const char *text;
};

void PrintTo(const BadCell &c, std::ostream *os)
{
    *os << "row " << c.row << " \"" << c.text << '"';
}

class BadCoefficient : public ::testing::TestWithParam<BadCell>
{
};

TEST_P(BadCoefficient, ReportsTheRowAndLeavesTheBlockAlone)
{
    const BadCell &c = GetParam();
    auto image = PatternedImage();
    auto expected = std::make_unique<DeviceImage>(*image);
    // The mode byte and the cycle, 300 cut to 0x2C, stay written although the call fails. None of
    // the rows from 2 on is stored, even when the bad one is row 57, so they all have to be
    // converted before the first is written.
    Put(*expected, 6346, {10, 0x2C});
    QStringList values = Coefficients(QStringLiteral("300"));
    values[c.row - 1] = QString::fromUtf8(c.text);

    const EncodeResult result = EncodeCoefficients(values, ServiceMode, Comma, *image);

    EXPECT_EQ(result.status, EncodeResult::BadValue);
    EXPECT_EQ(result.badRow, c.row);
    EXPECT_TRUE(SameImage(*image, *expected));
}

// The device range ends below 2^127, about 1,7014118e38, so -1,7014119e38 is just outside it.
// 1,2e4932 is also too large for an 80-bit long double. With a comma as separator, 1.5 is not a
// number.
INSTANTIATE_TEST_SUITE_P(Cells, BadCoefficient,
                         ::testing::Values(BadCell{2, "1e39"}, BadCell{2, "-1e39"},
                                           BadCell{2, "-1,7014119e38"}, BadCell{10, ""},
                                           BadCell{30, "abc"}, BadCell{30, "1.5"},
                                           BadCell{57, "1 5"}, BadCell{57, "1,2e4932"}));

TEST(BadCoefficient, MissingRowsCountAsEmpty)
{
    auto image = PatternedImage();
    // Rows 1 to 20 are given, so the first missing one, row 21, is reported like an empty cell.
    const EncodeResult result = EncodeCoefficients(Coefficients(QStringLiteral("1")).mid(0, 20),
                                                   ServiceMode,
                                                   Comma,
                                                   *image);
    EXPECT_EQ(result.status, EncodeResult::BadValue);
    EXPECT_EQ(result.badRow, 21);
}

class BadConstant : public ::testing::TestWithParam<BadCell>
{
};

// Unlike the coefficients, a refused constant leaves the whole image as it was, the date stamp
// included, even when the bad cell is in the last row.
TEST_P(BadConstant, ReportsTheRowAndChangesNothing)
{
    const BadCell &c = GetParam();
    auto image = PatternedImage();
    auto expected = std::make_unique<DeviceImage>(*image);
    QStringList values = Constants();
    values[c.row - 1] = QString::fromUtf8(c.text);

    const EncodeResult result = EncodeConstants(values, QDate(2015, 12, 31), Comma, *image);

    EXPECT_EQ(result.status, EncodeResult::BadValue);
    EXPECT_EQ(result.badRow, c.row);
    EXPECT_TRUE(SameImage(*image, *expected));
}

INSTANTIATE_TEST_SUITE_P(Cells, BadConstant,
                         ::testing::Values(BadCell{13, ""}, BadCell{1, "1e39"}, BadCell{16, "x"},
                                           BadCell{8, "0.5"}));

TEST(BadConstant, MissingRowsCountAsEmpty)
{
    auto image = PatternedImage();
    auto expected = std::make_unique<DeviceImage>(*image);
    // Twelve rows are given, so row 13 is the first to fail, and the twelve good ones must not be
    // stored.
    const EncodeResult result =
        EncodeConstants(Constants().mid(0, 12), QDate(2015, 12, 31), Comma, *image);
    EXPECT_EQ(result.status, EncodeResult::BadValue);
    EXPECT_EQ(result.badRow, 13);
    EXPECT_TRUE(SameImage(*image, *expected));
}

struct DateCase
{
    QDate date;
    // The four bytes from 2152: 1, month, 1, year.
    std::array<quint8, 4> bytes;
};

void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << c.date.toString(Qt::ISODate).toStdString();
}

class ConstantsDate : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(ConstantsDate, StampsMonthAndYear)
{
    auto image = PatternedImage();
    ASSERT_TRUE(EncodeConstants(Constants(), GetParam().date, Comma, *image).ok());
    const std::array<quint8, 4> stamp{(*image)[2152],
                                      (*image)[2153],
                                      (*image)[2154],
                                      (*image)[2155]};
    EXPECT_EQ(stamp, GetParam().bytes);
}

// The year is stored as the low 8 bits of year - 2000: 2031 gives 0x1F, 1999 gives -1 and so 0xFF,
// and 2256 gives 256 and so 0x00. The day is not stored.
INSTANTIATE_TEST_SUITE_P(Dates, ConstantsDate,
                         ::testing::Values(DateCase{QDate(2015, 12, 31), {0x01, 0x0C, 0x01, 0x0F}},
                                           DateCase{QDate(2031, 3, 1), {0x01, 0x03, 0x01, 0x1F}},
                                           DateCase{QDate(2000, 1, 1), {0x01, 0x01, 0x01, 0x00}},
                                           DateCase{QDate(1999, 6, 15), {0x01, 0x06, 0x01, 0xFF}},
                                           DateCase{QDate(2256, 2, 29), {0x01, 0x02, 0x01, 0x00}}));

struct MaskCase
{
    const char *what;
    QStringList values;
    std::array<quint8, 4> bytes;
};

void PrintTo(const MaskCase &c, std::ostream *os)
{
    *os << c.what;
}

class DisplayMask : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(DisplayMask, StoredInBothPlaces)
{
    const MaskCase &c = GetParam();
    auto image = PatternedImage();
    auto expected = std::make_unique<DeviceImage>(*image);
    // The same four bytes go to the mode's entry in the mask table and to the end of its block,
    // and nothing else may change.
    Put(*expected, 260, c.bytes);
    Put(*expected, 6592, c.bytes);

    EXPECT_TRUE(EncodeDisplayMask(c.values, ServiceMode, *image));
    EXPECT_TRUE(SameImage(*image, *expected));
}

// Row r sets bit r - 1, low byte first, so row 8 is 0x80 in the first byte, row 9 is 0x01 in the
// second, and row 27 is 0x04 in the fourth. Only the exact shown text sets a bit; a missing or
// extra space or another case counts as hidden and is no error. Missing rows are hidden too, and
// rows past 27 are ignored.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayMask,
    ::testing::Values(
        MaskCase{"all empty", QStringList(DisplayRowCount, QString()), {0, 0, 0, 0}},
        MaskCase{"all hidden", Mask({}), {0, 0, 0, 0}},
        MaskCase{"row 1", Mask({1}), {0x01, 0, 0, 0}},
        MaskCase{"row 27", Mask({27}), {0, 0, 0, 0x04}},
        MaskCase{"rows 8 9 17 25", Mask({8, 9, 17, 25}), {0x80, 0x01, 0x01, 0x01}},
        MaskCase{"all shown",
                 QStringList(DisplayRowCount, ShownEntryText),
                 {0xFF, 0xFF, 0xFF, 0x07}},
        MaskCase{"28 shown, the last ignored",
                 QStringList(DisplayRowCount + 1, ShownEntryText),
                 {0xFF, 0xFF, 0xFF, 0x07}},
        MaskCase{"only row 1 given", QStringList{ShownEntryText}, {0x01, 0, 0, 0}},
        MaskCase{"no list", QStringList(), {0, 0, 0, 0}},
        MaskCase{"without leading spaces",
                 Mask({1, 2, 27}, QStringLiteral("______ Показать")),
                 {0, 0, 0, 0}},
        MaskCase{"trailing space", Mask({1}, ShownEntryText + u' '), {0, 0, 0, 0}},
        MaskCase{"other case", Mask({1}, QStringLiteral("   ______ показать")), {0, 0, 0, 0}}));

}
