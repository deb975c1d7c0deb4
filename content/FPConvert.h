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
// truncated for positive values, rounded up for negative ones. Magnitudes below
// 2^-128 give zero; 2^127 and above throw DeviceFloatRangeError.
quint32 FloatToDevice(const ExtendedFloat &value);

// Stores a word least significant byte first, as the analyser keeps it.
void StoreWordLE(quint32 word, quint8 *dest);
