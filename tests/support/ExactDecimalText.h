#pragma once

#include <QtGlobal>

#include <string>

// The exact decimal form of a binary value, for texts that land precisely on a point
// where rounding changes: value = (2 * significand + (plusHalf ? 1 : 0)) * 2^(exponent - 64),
// that is significand * 2^(exponent - 63), or halfway to the next multiple of 2^(exponent - 63).
struct ExactDecimal
{
    std::string digits;      // no leading zeros
    int decimalExponent = 0; // value = digits * 10^decimalExponent
};

ExactDecimal ExactDecimalOf(quint64 significand, bool plusHalf, int exponent);
