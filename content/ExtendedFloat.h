#pragma once

#include <QtGlobal>

// A binary floating value with a 64-bit significand and the exponent range of the
// x87 80-bit format, held in plain integers so that every compiler gives the same
// bits: value = (negative ? -1 : 1) * significand * 2^(exponent - 63).
// A nonzero value keeps the significand's top bit set, so exponent is that of its
// leading one; zero has a zero significand (and may carry a sign).
struct ExtendedFloat
{
    bool negative = false;
    quint64 significand = 0;
    int exponent = 0;

    bool isZero() const { return significand == 0; }
};

inline bool operator==(const ExtendedFloat &a, const ExtendedFloat &b)
{
    return a.negative == b.negative && a.significand == b.significand && a.exponent == b.exponent;
}

inline bool operator!=(const ExtendedFloat &a, const ExtendedFloat &b)
{
    return !(a == b);
}
