// Backups back into the three tables: a Write of the decoded tables gives back every byte
// but the identity and the date.
#include "ImageTestSupport.h"
#include "MemoryMap.h"
#include "TableDecoder.h"
#include "TableEncoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The addresses that mode 10 gives: its calibration block and its entry in the display mask table.
constexpr int Block = 6346;
constexpr int MaskEntry = 260;

// Stores the word low byte first, so 0x10445C00 becomes 00 5C 44 10. The caller must keep address
// + 3 inside the image.
void storeWord(DeviceImage &image, int address, quint32 word)
{
    for (int i = 0; i < 4; ++i)
        image[size_t(address + i)] = quint8(word >> (8 * i));
}

// A word that some number gives: zero, or any exponent up to 126 with the leading one.
quint32 encodableWord(std::mt19937 &random)
{
    if (random() % 16 == 0)
        return 0;
    // Gives -128 to 126. An exponent of 127 is left out because no text encodes to it, and the
    // decoder would warn.
    const int exponent = int(random() % 255) - 128;
    // The exponent is the top byte, bit 23 the sign, bit 22 the leading one, and the low 22 bits
    // the fraction.
    return quint32(quint8(qint8(exponent))) << 24 | (random() % 2 ? 0x800000u : 0u) | 0x400000u
        | (random() & 0x3FFFFFu);
}

// An image as a Write leaves the service areas, with random values, identity and date;
// every other byte random too.
std::unique_ptr<DeviceImage> writtenImage(std::mt19937 &random)
{
    auto image = std::make_unique<DeviceImage>();
    for (auto &byte : *image)
        byte = quint8(random());
    (*image)[Block] = 10;
    // Rows 2 to 57 fill block + 22 to block + 245, right up to the mask copy. Row 1 is the single
    // byte at block + 1, which keeps its random value.
    for (int r = 2; r <= 57; ++r)
        storeWord(*image, Block + 22 + 4 * (r - 2), encodableWord(random));
    // One bit for each of the 27 display rows; a higher bit would bring a warning.
    const quint32 mask = random() & 0x7FFFFFFu;
    storeWord(*image, MaskEntry, mask);
    // Both places get the same mask, since copies that differ bring a warning too.
    storeWord(*image, Block + 246, mask);
    (*image)[2152] = 1;
    (*image)[2154] = 1;
    for (int r = 1; r <= 16; ++r)
        storeWord(*image, 2156 + 4 * (r - 1), encodableWord(random));
    // The encoder writes a zero word after the sixteenth constant, so a random one here would not
    // come back.
    storeWord(*image, 2220, 0);
    return image;
}

// The identity takes block + 2 to block + 21 and is not part of the tables. 2153 and 2155 hold the
// month and year of the encoding, which need not match those of the backup.
bool isIdentityOrDate(int address)
{
    return (address >= Block + 2 && address <= Block + 21) || address == 2153 || address == 2155;
}

TEST(DecodeTables, AWriteOfTheDecodedTablesGivesBackEveryByteButIdentityAndDate)
{
    std::mt19937 random(2026);
    for (const QString &separator : {QStringLiteral("."), QStringLiteral(",")}) {
        for (int round = 0; round < 300; ++round) {
            const auto backup = writtenImage(random);
            const DecodedTables tables = DecodeTables(*backup, separator);
            // A warning marks something that a Write would not give back, so the comparison below
            // makes sense only without one.
            ASSERT_TRUE(tables.warnings.isEmpty())
                << tables.warnings.size() << " warnings, the first of kind "
                << tables.warnings.first().kind;
            ASSERT_EQ(tables.coefficients.size(), 57);
            ASSERT_EQ(tables.constants.size(), 16);
            ASSERT_EQ(tables.display.size(), 27);

            // A separate image with nothing copied from the backup, so the bytes compared below
            // have to come from the encoders.
            auto written = std::make_unique<DeviceImage>();
            ASSERT_TRUE(
                EncodeCoefficients(tables.coefficients, ServiceMode, separator, *written).ok());
            ASSERT_TRUE(
                EncodeConstants(tables.constants, QDate(2031, 3, 1), separator, *written).ok());
            // Comes after the coefficients, whose encoder zeroes the first two bytes of the mask
            // copy; the other order would lose rows 1 to 16 there.
            ASSERT_TRUE(EncodeDisplayMask(tables.display, ServiceMode, *written));

            std::vector<int> areas;
            for (int a = MaskEntry; a < MaskEntry + 4; ++a)
                areas.push_back(a);
            for (int a = Block; a < Block + 250; ++a)
                areas.push_back(a);
            for (int a = 2152; a < 2152 + 72; ++a)
                areas.push_back(a);
            for (const int address : areas) {
                if (!isIdentityOrDate(address)) {
                    // Cast to int so that a failure prints numbers instead of characters.
                    ASSERT_EQ(int((*written)[address]), int((*backup)[address]))
                        << "address " << address;
                }
            }
        }
    }
}

TEST(DecodeTables, GivesTheCycleAsAWholeNumberAndTheMaskAsChooserTexts)
{
    auto image = std::make_unique<DeviceImage>();
    (*image)[Block] = 10;
    (*image)[Block + 1] = 0xFF;
    storeWord(*image, Block + 22, 0x00400000);    // row 2: 1
    // The exponent is 0x10, or 16, and 0x445C00 is 4480000. Divided by 2^22 and multiplied by
    // 2^16, that is 4480000 / 64 = 70000.
    storeWord(*image, 2156 + 4 * 12, 0x10445C00); // row 13: 70000
    // Bits 0 and 26 stand for rows 1 and 27.
    storeWord(*image, MaskEntry, 0x04000001);
    storeWord(*image, Block + 246, 0x04000001);

    const DecodedTables tables = DecodeTables(*image, QStringLiteral(","));
    EXPECT_TRUE(tables.warnings.isEmpty());
    // The cycle byte is read as unsigned, so 0xFF gives 255 and not -1.
    EXPECT_EQ(tables.coefficients[0], QStringLiteral("255"));
    EXPECT_EQ(tables.coefficients[1], QStringLiteral("1"));
    EXPECT_EQ(tables.coefficients[2], QStringLiteral("0"));
    EXPECT_EQ(tables.constants[12], QStringLiteral("70000"));
    EXPECT_EQ(tables.display[0], ShownEntryText);
    EXPECT_EQ(tables.display[1], HiddenEntryText);
    EXPECT_EQ(tables.display[26], ShownEntryText);
}

// Each case makes one change to an image that otherwise decodes without warnings.
struct WarningCase
{
    const char *what;
    std::function<void(DeviceImage &)> arrange;
    // After the kind come the table row, counted from 1 or 0 when no row is meant, and then the
    // bytes in the order they have in the image.
    DecodeWarning warning;
};

void PrintTo(const WarningCase &c, std::ostream *os)
{
    *os << c.what;
}

class DecodeWarnings : public ::testing::TestWithParam<WarningCase>
{
};

TEST_P(DecodeWarnings, NameWhatAWriteWouldNotGiveBack)
{
    auto image = std::make_unique<DeviceImage>();
    (*image)[Block] = 10;
    GetParam().arrange(*image);
    const DecodedTables tables = DecodeTables(*image, QStringLiteral("."));
    // Compares the whole list, so a second warning fails the case as well.
    EXPECT_EQ(tables.warnings, QVector<DecodeWarning>{GetParam().warning});
}

// Word offsets count from the first value of a table: the coefficients start at row 2, so 4 * 3 is
// row 5, and the constants start at row 1, so 4 * 15 is row 16. 0x00123456 has bit 22 clear
// although the word is not zero.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeWarnings,
    ::testing::Values(
        WarningCase{"erased block",
                    [](DeviceImage &i) { i[Block] = 0xFF; },
                    {DecodeWarning::BlockNotOfServiceMode, 0, QByteArray(1, '\xFF'), {}}},
        WarningCase{
            "coefficient with its leading one clear",
            [](DeviceImage &i) { storeWord(i, Block + 22 + 4 * 3, 0x00123456); },
            {DecodeWarning::CoefficientWithoutText, 5, QByteArray::fromHex("56341200"), {}}},
        WarningCase{"constant of 2^127",
                    [](DeviceImage &i) { storeWord(i, 2156 + 4 * 15, 0x7F400000); },
                    {DecodeWarning::ConstantWithoutText, 16, QByteArray::fromHex("0000407F"), {}}},
        WarningCase{"mask bits past row 27",
                    [](DeviceImage &i) {
                        // Bit 27 would belong to a row 28. It is set in both places so that the
                        // copies still agree and only the extra bit is reported.
                        storeWord(i, MaskEntry, 0x08000000);
                        storeWord(i, Block + 246, 0x08000000);
                    },
                    {DecodeWarning::MaskHasExtraBits, 0, QByteArray::fromHex("00000008"), {}}},
        WarningCase{"mask copy differs",
                    [](DeviceImage &i) { storeWord(i, Block + 246, 1); },
                    {DecodeWarning::MaskCopiesDiffer,
                     0,
                     QByteArray::fromHex("00000000"),
                     QByteArray::fromHex("01000000")}}));

TEST(DecodeTables, AWordWithoutTextKeepsItsExactValue)
{
    auto image = std::make_unique<DeviceImage>();
    (*image)[Block] = 10;
    // Exponent 127 with only the leading one set is 2^127, one step past the highest exponent a
    // text can give.
    storeWord(*image, 2156, 0x7F400000);
    const DecodedTables tables = DecodeTables(*image, QStringLiteral("."));
    // All 39 digits of 2^127 are given without rounding, so the cell still shows what the device
    // holds.
    EXPECT_EQ(tables.constants[0], QStringLiteral("1.70141183460469231731687303715884105728E38"));
}

}
