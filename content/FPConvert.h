#pragma once

#include "ExtendedFloat.h"

#include <QtGlobal>

#include <stdexcept>

// The analyser's 4-byte floating format: bits 31-24 exponent (two's complement, no
// bias), bit 23 sign, bit 22 the stored leading one, bits 21-0 the fraction.
// Zero is the all-clear word.

class DeviceFloatRangeError : public std::range_error
{
public:
    DeviceFloatRangeError();
};

// Converts a value with a 64-bit significand to the device word. Rounds the magnitude
// to 40 significant bits (halves away from zero), then keeps 22 fraction bits:
// truncated for positive values, rounded up for negative ones; a negative value rounded
// up past 22 fraction ones takes the next exponent, or at the top exponent, where there
// is none, the largest magnitude (FF FF FF 7E). Magnitudes below 2^-128 give zero; 2^127
// and above after the first rounding throw DeviceFloatRangeError.
quint32 FloatToDevice(const ExtendedFloat &value);

// Stores a word least significant byte first, as the analyser keeps it.
void StoreWordLE(quint32 word, quint8 *dest);
