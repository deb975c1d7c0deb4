#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Device words back into numbers and text: what a table cell must hold so that a Write
// sends the same word again.

// The exact value of a word: (-1)^S x (bits 22-0 as a whole number) x 2^(E - 22), which
// for every word with the leading one set is (-1)^S x (1 + F / 2^22) x 2^E. At most 23
// significant bits and a binary exponent from -150 to 105, so a double holds it exactly.
double FloatFromDevice(quint32 word);

// The decimal text with the fewest significant digits that the cell conversion and
// FloatToDevice turn back into exactly this word; of two such texts the one nearer the
// word's value. Plain notation from 0.0001 up to below 1E16, otherwise a mantissa and E
// and its exponent. Nothing when no text gives the word back: a word
// whose leading one is clear but which is not zero, or whose exponent byte is 7F hex.
std::optional<QString> ShortestDecimalText(quint32 word, const QString &decimalSeparator);

// Every digit of the word's exact value, in the same notation.
QString ExactDecimalText(quint32 word, const QString &decimalSeparator);
