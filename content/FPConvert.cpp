#include "FPConvert.h"

#include <cstdint>

namespace {

constexpr int MinExponent = -128;
constexpr int MaxExponent = 126;
constexpr std::uint64_t One40 = std::uint64_t(1) << 39; // leading one of a 40-bit significand

}

DeviceFloatRangeError::DeviceFloatRangeError()
    : std::range_error("value out of the analyser's floating range")
{
}

quint32 FloatToDevice(const ExtendedFloat &value)
{
    if (value.isZero())
        return 0;

    const bool negative = value.negative;
    const std::uint64_t significand = value.significand;

    // Step 1: keep 40 bits; the first dropped bit decides, so halves round away from zero.
    std::uint64_t rounded = (significand >> 24) + ((significand >> 23) & 1);
    int e = value.exponent; // the magnitude is rounded / 2^39 * 2^e
    if (rounded == (One40 << 1)) {
        rounded >>= 1;
        ++e;
    }

    if (e < MinExponent)
        return 0;
    if (e > MaxExponent)
        throw DeviceFloatRangeError();

    const std::uint64_t f39 = rounded - One40; // 39 fraction bits
    const std::uint64_t t = f39 >> 8;          // the first 31 of them
    std::uint64_t f22 = negative ? (t + 511) >> 9 : t >> 9;
    if (f22 == (std::uint64_t(1) << 22)) {
        // A negative value rounded up past 22 ones carries into the next power of two;
        // at the top exponent there is none, and the largest magnitude stands in for it.
        if (e < MaxExponent) {
            f22 = 0;
            ++e;
        } else {
            f22 = (std::uint64_t(1) << 22) - 1;
        }
    }

    return (quint32(quint8(e)) << 24) | (negative ? (1u << 23) : 0u) | (1u << 22) | quint32(f22);
}

void StoreWordLE(quint32 word, quint8 *dest)
{
    for (int i = 0; i < 4; ++i)
        dest[i] = quint8(word >> (8 * i));
}
