/*
 * Checks where a mode's calibration block and display mask lie in the device image, and that the
 * operations on them touch nothing else. Known addresses come first, including those that wrap in
 * 16 bits, then the exact bytes changed by erasing the block and merging the identity. The last
 * two tests run the operations and the encoders together, once over all 65536 modes and once with
 * complete tables in the highest block that fits. The images start with a pattern, so a stray
 * write shows up as a difference.
 */
#include "ImageTestSupport.h"
#include "MemoryMap.h"
#include "TableEncoders.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The block takes 250 bytes and the mask 4; a mode fits only when both lie wholly inside the
// image.
struct ModePlaces
{
    quint16 mode;
    quint16 block;
    quint16 mask;
    bool fits;
};

void PrintTo(const ModePlaces &c, std::ostream *os)
{
    *os << "mode " << c.mode;
}

class ModeAddresses : public ::testing::TestWithParam<ModePlaces>
{
};

TEST_P(ModeAddresses, ComputedIn16Bits)
{
    // The expected addresses are written out as numbers. They follow 4096 + 250 * (mode - 1) and
    // 224 + 4 * (mode - 1), both modulo 65536, so mode 10 gives 6346 and 260.
    const ModePlaces &c = GetParam();
    EXPECT_EQ(CalibrationBlockAddress(c.mode), c.block);
    EXPECT_EQ(DisplayMaskAddress(c.mode), c.mask);
    EXPECT_EQ(ModeFitsImage(c.mode), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeAddresses,
    ::testing::Values(
        ModePlaces{10, 6346, 260, true}, ModePlaces{1, 4096, 224, true},
        ModePlaces{0, 3846, 220, true}, // mode - 1 wraps to 65535
        ModePlaces{65535, 3596, 216, true},
        ModePlaces{122, 34346, 708, true},      // last block that ends inside the image unwrapped
        ModePlaces{123, 34596, 712, false},     // block would end at 34845
        ModePlaces{27648, 34566, 45276, false}, // block ends at 34815, mask far outside
        ModePlaces{8648, 3158, 34812, true},    // mask ends at 34815, the image's last byte
        ModePlaces{262, 3810, 1268, true}));    // 4096 + 250 * 261 wraps past 65535

TEST(ServiceRanges, ComputedFromTheMode)
{
    // Ranges are pairs of first and last address, both inclusive: the mask entry, the 250 bytes of
    // the block, then the 72 bytes of the constants.
    EXPECT_EQ(ServiceWriteRanges(ServiceMode).words(),
              (RangeWords{260, 263, 6346, 6595, 2152, 2223}));
    EXPECT_EQ(IdentityReadRange().words(), (RangeWords{2096, 2115}));
}

TEST(FillErasedBlock, FillsOnlyTheBlockAndReturnsItsRange)
{
    auto image = PatternedImage();
    auto expected = std::make_unique<DeviceImage>(*image);
    for (int address = 6346; address <= 6595; ++address)
        (*expected)[address] = 0xFF;

    EXPECT_EQ(FillErasedBlock(*image, ServiceMode).words(), (RangeWords{6346, 6595}));
    EXPECT_TRUE(SameImage(*image, *expected));
}

TEST(MergeIdentity, SwapsTheTwoPiecesIntoTheBlock)
{
    auto image = PatternedImage();
    // Each identity byte holds its own index, so a piece that lands in the wrong place or order is
    // visible.
    for (int i = 0; i < 20; ++i)
        (*image)[2096 + i] = quint8(i);
    // Copied after the numbering, so the source bytes at 2096 are expected to stay as they are.
    auto expected = std::make_unique<DeviceImage>(*image);
    // The last 8 of the 20 bytes go first, at block + 2, and the first 12 follow at block + 10.
    for (int i = 0; i < 8; ++i)
        (*expected)[6348 + i] = quint8(12 + i);
    for (int i = 0; i < 12; ++i)
        (*expected)[6356 + i] = quint8(i);

    EXPECT_TRUE(MergeIdentity(*image, ServiceMode));
    EXPECT_TRUE(SameImage(*image, *expected));
}

// Takes pairs of first and last address and refuses an odd count. An empty list passes, so callers
// must check the size first.
bool RangesInsideImage(const RangeWords &ranges)
{
    if (ranges.size() % 2 != 0)
        return false;
    for (int i = 0; i < ranges.size(); i += 2) {
        if (ranges[i] > ranges[i + 1] || ranges[i + 1] >= DeviceImageSize)
            return false;
    }
    return true;
}

// Every 16-bit mode: the operations either stay inside the image or refuse and leave
// it alone. AddressSanitizer watches the heap image for any access outside it.
TEST(EveryMode, StaysInsideTheImageOrChangesNothing)
{
    auto image = PatternedImage();
    auto before = std::make_unique<DeviceImage>();
    const QStringList shownRows(DisplayRowCount, ShownEntryText);
    int fitting = 0;
    // The counter is an int because a 16-bit one would wrap to 0 and the loop would not end.
    for (int m = 0; m <= 0xFFFF; ++m) {
        const quint16 mode = quint16(m);
        const bool fits = ModeFitsImage(mode);
        *before = *image;

        const RangeWords erased = FillErasedBlock(*image, mode).words();
        const bool merged = MergeIdentity(*image, mode);
        const bool masked = EncodeDisplayMask(shownRows, mode, *image);
        // With no values this fails at row 1, but only after the mode byte is stored. It is the
        // last call here that writes, so the check of that byte below sees its result.
        const EncodeResult coefficients = EncodeCoefficients({}, mode, QStringLiteral(","), *image);
        const RangeWords ranges = ServiceWriteRanges(mode).words();

        if (fits) {
            ++fitting;
            ASSERT_EQ(erased.size(), 2) << "mode " << m;
            ASSERT_EQ(ranges.size(), 6) << "mode " << m;
            ASSERT_TRUE(RangesInsideImage(erased) && RangesInsideImage(ranges)) << "mode " << m;
            ASSERT_TRUE(merged && masked) << "mode " << m;
            ASSERT_EQ(coefficients.status, EncodeResult::BadValue) << "mode " << m;
            ASSERT_EQ((*image)[CalibrationBlockAddress(mode)], quint8(mode)) << "mode " << m;
        } else {
            ASSERT_TRUE(erased.isEmpty() && ranges.isEmpty()) << "mode " << m;
            ASSERT_FALSE(merged || masked) << "mode " << m;
            ASSERT_EQ(coefficients.status, EncodeResult::ModeOutsideImage) << "mode " << m;
            ASSERT_TRUE(SameImage(*image, *before)) << "mode " << m;
        }
    }
    // Modes 1 to 122 fit without wrapping, so more than 122 means that wrapped modes such as 0 are
    // accepted too.
    EXPECT_GT(fitting, 122);
    EXPECT_LT(fitting, 0x10000);
}

// The fitting mode whose block lies highest in the image gets a complete encode.
TEST(EveryMode, HighestFittingBlockTakesACompleteEncode)
{
    quint16 highest = 1;
    for (int m = 0; m <= 0xFFFF; ++m) {
        // Modes that lie 32768 apart share a block address, as 250 * 32768 is a multiple of 65536;
        // the strict comparison keeps the lower one.
        if (ModeFitsImage(quint16(m))
            && CalibrationBlockAddress(quint16(m)) > CalibrationBlockAddress(highest))
            highest = quint16(m);
    }
    auto image = PatternedImage();
    QStringList values(CoefficientRowCount, QStringLiteral("1"));
    EXPECT_TRUE(EncodeCoefficients(values, highest, QStringLiteral(","), *image).ok());
    // Has to follow EncodeCoefficients, which puts two zero bytes where the block's copy of the
    // mask begins.
    EXPECT_TRUE(EncodeDisplayMask(QStringList(DisplayRowCount, ShownEntryText), highest, *image));
    EXPECT_TRUE(MergeIdentity(*image, highest));
    // The last byte of the block is the top byte of the mask copy. With all 27 rows shown the mask
    // is 0x07FFFFFF, stored low byte first, so 0x07 comes last.
    const int last = CalibrationBlockAddress(highest) + CalibrationBlockSize - 1;
    EXPECT_EQ((*image)[last], 0x07) << "mode " << highest;
}

}
