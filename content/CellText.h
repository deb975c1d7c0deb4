#pragma once

#include "ExtendedFloat.h"

#include <QString>

#include <optional>

// Conversions of the text of a table cell into a number. Both fail on an empty cell
// and on anything outside their grammar; neither throws.

// Decimal number: optional spaces, an optional + or -, digits with at most one decimal
// separator among or after them (at least one digit or the separator), optionally E or
// e with an optional sign and at least one digit, optional spaces, nothing else. No
// thousands separators. decimalSeparator is the user's (QLocale::system().decimalPoint());
// an empty one accepts whole numbers only.
// The result is rounded once to a 64-bit significand, as RoundDecimal describes, with
// the same bits from every compiler and whatever the C library's locale. A value
// beyond the 80-bit range (about 1.19e4932) fails; one too small for it becomes a
// denormal or zero, as the analyser's format keeps no such value anyway.
std::optional<ExtendedFloat> DecimalFromText(const QString &text, const QString &decimalSeparator);

// Whole number: optional leading spaces, an optional + or -, then decimal digits, or
// hexadecimal digits (either case) behind $, x, X, 0x or 0X; nothing after the digits,
// not even a space. Decimal values must lie in -2147483648..2147483647; hexadecimal
// ones may reach FFFFFFFF, which, like the platform's 32-bit integer, reads as -1.
// A sign before a hexadecimal number negates its 32-bit value: "-$10" is -16.
std::optional<qint32> WholeFromText(const QString &text);
