/*
 * Checks how FloatToDevice turns an 80-bit style value, a sign, a 64-bit significand and an
 * exponent, into a 32-bit device word. A table of worked examples compares the stored bytes, and a
 * separate test covers the range errors. The property tests instead compute the expected result
 * with a second, bit-level implementation and compare the two over random and boundary inputs. The
 * conversion has two steps whose order matters: rounding to 40 significant bits, then cutting to
 * 22 fraction bits, where negative values round away from zero.
 */
#include "FPConvert.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

// The leading bit of a normalised significand: Top with exponent 0 is 1.0.
constexpr quint64 Top = quint64(1) << 63;

// value = significand * 2^(exponent - 63)
constexpr ExtendedFloat Positive(quint64 significand, int exponent)
{
    return {false, significand, exponent};
}

constexpr ExtendedFloat Negative(quint64 significand, int exponent)
{
    return {true, significand, exponent};
}

// The lowest byte comes first, so the exponent byte is last: 1.0 is the word 0x00400000 and gives
// "00 00 40 00". Expected strings must use the same upper-case hex and single spaces.
std::string deviceBytes(const ExtendedFloat &value)
{
    quint8 bytes[4];
    StoreWordLE(FloatToDevice(value), bytes);
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

struct FloatCase
{
    const char *what;
    ExtendedFloat value;
    const char *bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FloatCase.
void PrintTo(const FloatCase &c, std::ostream *os)
{
    *os << c.what;
}

class DeviceFloatBytes : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(DeviceFloatBytes, AsStoredInMemory)
{
    EXPECT_EQ(deviceBytes(GetParam().value), GetParam().bytes) << GetParam().what;
}

// The decimal values are given as the 64-bit significands they round to.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DeviceFloatBytes,
    ::testing::Values(
        FloatCase{"1.0", Positive(Top, 0), "00 00 40 00"},
        FloatCase{"-1.0", Negative(Top, 0), "00 00 C0 00"},
        FloatCase{"0.5", Positive(Top, -1), "00 00 40 FF"},
        FloatCase{"0.25", Positive(Top, -2), "00 00 40 FE"},
        FloatCase{"100", Positive(0xC800000000000000, 6), "00 00 64 06"},
        FloatCase{"zero", Positive(0, 0), "00 00 00 00"},
        FloatCase{"negative zero", Negative(0, 0), "00 00 00 00"},
        FloatCase{"0.1 truncated", Positive(0xCCCCCCCCCCCCCCCD, -4), "66 66 66 FC"},
        FloatCase{"-0.1 rounded up", Negative(0xCCCCCCCCCCCCCCCD, -4), "67 66 E6 FC"},
        FloatCase{"-2.5", Negative(0xA000000000000000, 1), "00 00 D0 01"},
        FloatCase{"2.5", Positive(0xA000000000000000, 1), "00 00 50 01"},
        FloatCase{"1.2345 truncated", Positive(0x9E04189374BC6A7F, 0), "0C 02 4F 00"},
        FloatCase{"-1.2345 rounded up", Negative(0x9E04189374BC6A7F, 0), "0D 02 CF 00"},
        FloatCase{"70000", Positive(0x88B8000000000000, 16), "00 5C 44 10"},
        FloatCase{"3e-39, smallest exponent", Positive(0x82AB1E27FF11149A, -128), "8F 55 41 80"},
        FloatCase{"2.9e-39 below the smallest", Positive(0xFCA0293C42765B07, -129), "00 00 00 00"},
        FloatCase{"2^-128 exactly", Positive(Top, -128), "00 00 40 80"},
        FloatCase{"just below 2^-128, rounded up by step 1",
                  Positive(0xFFFFFFFFFF800000, -129),
                  "00 00 40 80"},
        FloatCase{"just below 2^-128, not rounded up",
                  Positive(0xFFFFFFFFFE000000, -129),
                  "00 00 00 00"},
        FloatCase{"largest, 1.7014118e38", Positive(0xFFFFFFA8A53DE1E2, 126), "FF FF 7F 7E"},
        FloatCase{"39 fraction ones truncated", Positive(0xFFFFFFFFFF000000, 0), "FF FF 7F 00"},
        FloatCase{"40 fraction ones round to 2", Positive(0xFFFFFFFFFF800000, 0), "00 00 40 01"},
        // A negative value whose 22 fraction bits are all ones with more set behind them
        // carries into the next power of two.
        FloatCase{"negative carry", Negative(0xFFFFFFC000000000, 0), "00 00 C0 01"},
        FloatCase{"negative carry below the top exponent",
                  Negative(0xFFFFFFC000000000, 125),
                  "00 00 C0 7E"},
        // At the top exponent there is no power of two to carry into: the largest
        // magnitude, beside its positive twin.
        FloatCase{"-1.7014118e38, carry at the top",
                  Negative(0xFFFFFFA8A53DE1E2, 126),
                  "FF FF FF 7E"},
        FloatCase{"negative carry at the top", Negative(0xFFFFFFC000000000, 126), "FF FF FF 7E"},
        FloatCase{"22 ones and more at the top, positive",
                  Positive(0xFFFFFFC000000000, 126),
                  "FF FF 7F 7E"},
        FloatCase{"negative 22 ones, nothing behind",
                  Negative(0xFFFFFE0000000000, 0),
                  "FF FF FF 00"},
        FloatCase{"positive 22 ones and more", Positive(0xFFFFFFC000000000, 0), "FF FF 7F 00"},
        FloatCase{"fraction bits beyond 31 do not round a negative value up",
                  Negative(0x8000000080000000, 0),
                  "00 00 C0 00"},
        FloatCase{"far below the range", Positive(Top, -16445), "00 00 00 00"}));

TEST(FloatToDevice, RangeErrors)
{
    EXPECT_THROW(FloatToDevice(Positive(Top, 127)), DeviceFloatRangeError);
    EXPECT_THROW(FloatToDevice(Negative(Top, 127)), DeviceFloatRangeError);
    EXPECT_THROW(FloatToDevice(Positive(0xBC143FA4E250EB31, 129)), DeviceFloatRangeError); // 1e39
    // Forty ones followed by a set bit round up to 2^127, so the error comes from the value after
    // rounding, for either sign. In the last case below, the bits after the fortieth do not round
    // up and the value stays in range.
    EXPECT_THROW(FloatToDevice(Positive(0xFFFFFFFFFF800000, 126)), DeviceFloatRangeError);
    EXPECT_THROW(FloatToDevice(Negative(0xFFFFFFFFFF800000, 126)), DeviceFloatRangeError);
    EXPECT_THROW(FloatToDevice(Positive(~quint64(0), 16383)), DeviceFloatRangeError);
    EXPECT_NO_THROW(FloatToDevice(Positive(0xFFFFFFFFFE000000, 126)));
}

// The word counts only when rangeError is false.
struct Expected
{
    bool rangeError = false;
    quint32 word = 0;
};

// Reference written from the bits alone: value = significand * 2^(exponent - 63).
Expected reference(bool negative, int exponent, std::uint64_t significand)
{
    // Round to 40 significant bits, halves up, with 128-bit room for the carry.
    unsigned __int128 r = (unsigned __int128)(significand >> 23) + 1;
    // Adding one to the top 41 bits and dropping the last rounds halves up, whatever the sign. The
    // significand must have its top bit set; zero is not modelled here.
    r >>= 1;
    int e = exponent;
    // Forty ones and a set bit behind them become 2^40, which needs renormalising to 2^39 and the
    // next exponent.
    if (r >> 40) {
        r >>= 1;
        ++e;
    }
    // Tested after the carry, so a value just below 2^-128 that rounds up to it is kept, while the
    // rest become zero, without a sign.
    if (e < -128)
        return {false, 0};
    if (e >= 127)
        return {true, 0};
    // Drops the leading one; 39 fraction bits remain, of which the word keeps the top 22.
    const std::uint64_t f = std::uint64_t(r) & ((std::uint64_t(1) << 39) - 1);
    std::uint64_t fraction = f >> 17;
    // Only the nine bits right behind the kept ones round a negative value away from zero; the
    // lowest eight are ignored. For -0.1 the nine bits are 0x0CC, so the fraction 0x266666 becomes
    // 0x266667.
    if (negative && ((f >> 8) & 0x1FF) != 0)
        ++fraction;
    if (fraction >> 22) {
        // No power of two above 2^126 to carry into: the largest magnitude.
        if (e == 126) {
            fraction = (std::uint64_t(1) << 22) - 1;
        } else {
            // The fraction was all ones and overflowed to 2^22, so the value is now exactly the
            // next power of two.
            fraction = 0;
            ++e;
        }
    }
    // The mask keeps the exponent as a two's complement byte: -4 becomes 0xFC.
    return {false,
            (std::uint32_t(e) & 0xFF) << 24 | (negative ? 1u << 23 : 0) | 1u << 22
                | std::uint32_t(fraction)};
}

void expectMatchesReference(bool negative, int exponent, std::uint64_t significand)
{
    const ExtendedFloat value{negative, significand, exponent};
    const Expected expected = reference(negative, exponent, significand);
    SCOPED_TRACE(::testing::Message() << (negative ? "-" : "+") << std::hex << significand
                                      << std::dec << " * 2^" << exponent << "-63");
    if (expected.rangeError) {
        EXPECT_THROW(FloatToDevice(value), DeviceFloatRangeError);
    } else {
        quint32 word = 0;
        // A throw here ends the helper, so the initial 0 in word is not compared as if it were a
        // result.
        ASSERT_NO_THROW(word = FloatToDevice(value));
        EXPECT_EQ(word, expected.word);
    }
}

TEST(FloatToDeviceProperty, AgreesWithBitLevelReference)
{
    std::mt19937_64 random(20261216);
    const std::uint64_t top = std::uint64_t(1) << 63;
    // Reaches past both limits, -128 and 126, so zeros and range errors occur as well as ordinary
    // words.
    std::uniform_int_distribution<int> exponents(-135, 132);
    for (int i = 0; i < 200000; ++i) {
        const bool negative = (random() & 1) != 0;
        std::uint64_t significand = random() | top;
        switch (i % 6) {
        case 0: // step-1 rounding boundary: bit 23 decides, bits below vary
            // Bit 23 is set each time, so the 40-bit step rounds up; about half the inputs are
            // exact ties with nothing below that bit.
            significand = (significand & ~((std::uint64_t(1) << 24) - 1)) | (std::uint64_t(1) << 23)
                | (random() % 2 ? 0 : random() & ((std::uint64_t(1) << 23) - 1));
            break;
        case 1: // 22 fraction ones, then a few more bits: the negative carry region
            // Leaves 24 to 35 ones at the top: the leading one, 22 kept fraction ones and at least
            // one more, so a negative value in range carries or, at exponent 126, stays at the
            // largest magnitude.
            significand = ~std::uint64_t(0) << (40 - (random() % 12)) | (random() & 0xFFFFFF);
            break;
        case 2: // only the rounding-up bits 23..31 of the fraction vary
            // These are bits 32 to 40 of the significand, the nine that decide the negative
            // rounding.
            significand =
                (significand & ~((std::uint64_t(1) << 41) - 1)) | ((random() & 0x1FF) << 32);
            break;
        case 3: // exact small integers of the significand
            // At most eight fraction bits are set, so neither step loses anything.
            significand = top | ((random() & 0xFF) << 55);
            break;
        default:
            break;
        }
        expectMatchesReference(negative, exponents(random), significand);
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(FloatToDeviceProperty, BoundaryExponents)
{
    const std::uint64_t ones = ~std::uint64_t(0);
    const std::uint64_t top = std::uint64_t(1) << 63;
    // The exponents lie on both sides of each limit. All ones round up in the first step, from
    // -129 into range and from 126 out of it. Exactly forty ones do not, so at -129 they give zero
    // even when negative, as the range test comes before the second carry.
    for (int exponent : {-129, -128, -127, 125, 126, 127})
        for (std::uint64_t significand :
             {top, ones, ones << 24, (ones << 24) | (std::uint64_t(1) << 23), top | 1})
            for (bool negative : {false, true})
                expectMatchesReference(negative, exponent, significand);
}

}
