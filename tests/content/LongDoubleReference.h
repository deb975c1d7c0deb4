#pragma once

#include "ExtendedFloat.h"

#include <QString>

#include <cfloat>
#include <optional>

// The decimal path as it was written with long double: the text read by a classic-locale
// stream, the device word taken apart with frexp. On x86 with GCC or Clang, where long
// double is the 80-bit type, it is right, and the portable path must agree with it.
constexpr bool LongDoubleIsExtended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

std::optional<long double> ReferenceDecimalFromText(const QString &text,
                                                    const QString &decimalSeparator);

// Throws DeviceFloatRangeError as FloatToDevice does.
quint32 ReferenceFloatToDevice(long double value);

// The same value, bit for bit, sign of zero included.
ExtendedFloat ExtendedFromLongDouble(long double value);
