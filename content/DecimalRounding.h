#pragma once

#include "ExtendedFloat.h"

#include <QtGlobal>

#include <optional>
#include <string_view>

// Rounds the value digits * 10^exponent once, to the nearest value with a 64-bit
// significand (halves to even), with the range of the x87 80-bit format: below
// 2^-16382 the value lands on that format's grid of 2^-16445, and what rounds to
// nothing gives a zero of the given sign. A value that rounds to 2^16384 or beyond
// gives nothing. digits holds ASCII digits only (none at all reads as zero).
// Exact at any length of digits and any exponent, with integer arithmetic alone.
std::optional<ExtendedFloat> RoundDecimal(bool negative, std::string_view digits, qint64 exponent);
