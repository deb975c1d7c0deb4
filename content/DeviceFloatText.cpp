#include "DeviceFloatText.h"

#include "CellText.h"
#include "FPConvert.h"

#include <cmath>
#include <string>

namespace {

constexpr int FractionBits = 22;
// Plain notation for decimal exponents in this range, E notation outside it.
constexpr int LowestPlainExponent = -4;
constexpr int HighestPlainExponent = 15;

// A non-negative decimal number digits x 10^exponent, digits without leading zeros
// ("0" for zero). Kept as text so that every digit is exact.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

void multiplyDigits(std::string &digits, int factor)
{
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int product = (*it - '0') * factor + carry;
        *it = char('0' + product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        digits.insert(digits.begin(), char('0' + carry % 10));
        carry /= 10;
    }
}

void dropTrailingZeros(Decimal &d)
{
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
}

// The magnitude of the word, exactly: m x 2^k = m x 5^-k x 10^k for negative k.
Decimal exactMagnitude(quint32 word)
{
    const quint32 significand = word & 0x7FFFFFu;
    const int binaryExponent = int(qint8(quint8(word >> 24))) - FractionBits;
    Decimal d{std::to_string(significand), 0};
    if (significand == 0)
        return d;
    if (binaryExponent >= 0) {
        for (int i = 0; i < binaryExponent; ++i)
            multiplyDigits(d.digits, 2);
    } else {
        for (int i = 0; i < -binaryExponent; ++i)
            multiplyDigits(d.digits, 5);
        d.exponent = binaryExponent;
    }
    dropTrailingZeros(d);
    return d;
}

// The first n digits, cut off (roundUp false) or raised by one unit in the last place.
Decimal firstDigits(const Decimal &exact, int n, bool roundUp)
{
    Decimal d{exact.digits.substr(0, size_t(n)), exact.exponent + int(exact.digits.size()) - n};
    if (roundUp) {
        int i = n - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i < 0)
            d.digits.insert(d.digits.begin(), '1');
        else
            ++d.digits[size_t(i)];
    }
    dropTrailingZeros(d);
    return d;
}

QString notation(const Decimal &d, bool negative, const QString &separator)
{
    const int n = int(d.digits.size());
    const int leadingExponent = d.exponent + n - 1;
    QString text = negative ? QStringLiteral("-") : QString();
    if (d.digits == "0")
        return QStringLiteral("0");
    if (leadingExponent < LowestPlainExponent || leadingExponent > HighestPlainExponent) {
        text += QLatin1Char(d.digits[0]);
        if (n > 1)
            text += separator + QString::fromLatin1(d.digits.substr(1).c_str());
        return text + QLatin1Char('E') + QString::number(leadingExponent);
    }
    if (d.exponent >= 0)
        return text + QString::fromLatin1(d.digits.c_str()) + QString(d.exponent, QLatin1Char('0'));
    const int whole = n + d.exponent; // digits before the separator
    if (whole > 0)
        return text + QString::fromLatin1(d.digits.substr(0, size_t(whole)).c_str()) + separator
            + QString::fromLatin1(d.digits.substr(size_t(whole)).c_str());
    return text + QLatin1Char('0') + separator + QString(-whole, QLatin1Char('0'))
        + QString::fromLatin1(d.digits.c_str());
}

bool encodesTo(const QString &text, const QString &separator, quint32 word)
{
    const auto value = DecimalFromText(text, separator);
    if (!value)
        return false;
    try {
        return FloatToDevice(*value) == word;
    } catch (const DeviceFloatRangeError &) {
        return false;
    }
}

}

double FloatFromDevice(quint32 word)
{
    const double magnitude =
        std::ldexp(double(word & 0x7FFFFFu), int(qint8(quint8(word >> 24))) - FractionBits);
    return (word & 0x800000u) ? -magnitude : magnitude;
}

std::optional<QString> ShortestDecimalText(quint32 word, const QString &decimalSeparator)
{
    const Decimal exact = exactMagnitude(word);
    const bool negative = (word & 0x800000u) != 0;
    // The words that a text can give form an interval around the exact value, so at each
    // length only the two neighbours of the exact value need trying; the nearer first.
    for (int n = 1; n <= int(exact.digits.size()); ++n) {
        const bool cutIsExact = exact.digits.find_first_not_of('0', size_t(n)) == std::string::npos;
        const bool upIsNearer = !cutIsExact && exact.digits[size_t(n)] >= '5';
        for (const bool roundUp : {upIsNearer, !upIsNearer}) {
            if (roundUp && cutIsExact)
                continue;
            const QString text =
                notation(firstDigits(exact, n, roundUp), negative, decimalSeparator);
            if (encodesTo(text, decimalSeparator, word))
                return text;
        }
    }
    return std::nullopt;
}

QString ExactDecimalText(quint32 word, const QString &decimalSeparator)
{
    return notation(exactMagnitude(word), (word & 0x800000u) != 0, decimalSeparator);
}
