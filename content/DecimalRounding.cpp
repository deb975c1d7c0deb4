#include "DecimalRounding.h"

#include "BigUnsigned.h"

#include <algorithm>
#include <string>

namespace {

constexpr int SignificandBits = 64;
constexpr int MaxExtendedExponent = 16383;
constexpr int MinNormalExtendedExponent = -16382;
constexpr int MinExtendedExponent = -16445; // of the smallest denormal

// Beyond 10^4933 every value overflows; below 10^-4951 (under half the smallest
// denormal) every value rounds to zero.
constexpr qint64 OverflowDecade = 4933;
constexpr qint64 ZeroDecade = -4951;

// Longer texts are first rounded from this many digits, and again one unit of the last
// of them higher: far more precise than 64 bits, so the two roundings agree, and then
// decide, unless the text lies very near a point where rounding changes.
constexpr std::size_t LeadingDigits = 40;

// Quotient bits worked out: 64 for the significand, one to round, one for the unknown
// position of the leading one.
constexpr int QuotientBits = SignificandBits + 2;

BigUnsigned ReadDigits(std::string_view digits)
{
    BigUnsigned value;
    std::size_t i = 0;
    while (i < digits.size()) {
        quint32 chunk = 0;
        quint32 scale = 1;
        for (int n = 0; n < 9 && i < digits.size(); ++n, ++i) {
            chunk = chunk * 10 + quint32(digits[i] - '0');
            scale *= 10;
        }
        value.multiplyAdd(scale, chunk);
    }
    return value;
}

qint64 FloorDivide(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// At most how many significant digits a midpoint between two neighbouring values has,
// for values of the given decade. A midpoint is an odd multiple of 2^t, t one below the
// weight of the last significand bit: an integer below 10^decade when t >= 0, else an
// odd number of up to 65 bits times 5^-t, over 10^-t: at most 20 + 0.7 * -t digits.
std::size_t MidpointDigits(qint64 decade)
{
    // 2^leading <= value, from 10^(decade - 1) <= value with log2(10) taken low.
    const qint64 d = decade - 1;
    const qint64 leading = FloorDivide(d * (d >= 0 ? 332 : 333), 100) - 1;
    const qint64 t = std::max(leading - SignificandBits, qint64(MinExtendedExponent - 1));
    return std::size_t(t >= 0 ? decade + 1 : 22 + (-t * 7 + 9) / 10);
}

ExtendedFloat Zero(bool negative)
{
    return {negative, 0, 0};
}

// value = (quotient + remainder) * 2^exponent, the quotient holding QuotientBits or one
// more: the quotient's bits are exact, remainder says whether anything is left below.
struct BinaryValue
{
    BigUnsigned quotient;
    bool remainder = false;
    qint64 exponent = 0;
};

// digits * 10^exponent as a binary value, by long division of its exact fraction.
BinaryValue ToBinary(std::string_view digits, qint64 exponent)
{
    // value = numerator / denominator * 2^exponent
    BigUnsigned numerator = ReadDigits(digits);
    BigUnsigned denominator(1);
    if (exponent >= 0)
        numerator.multiplyByPowerOfFive(int(exponent));
    else
        denominator.multiplyByPowerOfFive(int(-exponent));

    // Scale so that the quotient has QuotientBits or one more, then divide bit by bit.
    const int scale = QuotientBits - (numerator.bitLength() - denominator.bitLength());
    if (scale >= 0)
        numerator.shiftLeft(scale);
    else
        denominator.shiftLeft(-scale);
    denominator.shiftLeft(QuotientBits);
    BinaryValue value;
    for (int i = QuotientBits; i >= 0; --i) {
        const bool fits = compare(numerator, denominator) >= 0;
        if (fits)
            numerator.subtract(denominator);
        value.quotient.multiplyAdd(2, fits ? 1 : 0);
        denominator.shiftRightOne();
    }
    value.remainder = !numerator.isZero();
    value.exponent = exponent - scale;
    return value;
}

// The binary value rounded to the nearest extended float, ties to even; subnormal below
// the normal range, zero below that, nothing above the largest.
std::optional<ExtendedFloat> RoundToExtended(bool negative, const BinaryValue &value)
{
    // Its leading one is at 2^leading.
    const int length = value.quotient.bitLength();
    const qint64 leading = length - 1 + value.exponent;
    const qint64 keptBits =
        leading >= MinNormalExtendedExponent ? SignificandBits : leading - MinExtendedExponent + 1;
    if (keptBits < 0)
        return Zero(negative);
    const int dropped = length - int(keptBits);

    quint64 significand = keptBits > 0 ? value.quotient.bitsFrom(dropped) : 0;
    qint64 lowest = leading - keptBits + 1; // the weight of the significand's last bit
    const bool half = value.quotient.bit(dropped - 1);
    const bool aboveHalf = value.quotient.anyBitBelow(dropped - 1) || value.remainder;
    if (half && (aboveHalf || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = quint64(1) << 63;
            lowest += 1;
        }
    }
    if (significand == 0)
        return Zero(negative);

    int top = 63;
    while ((significand >> top) == 0)
        --top;
    const qint64 resultExponent = lowest + top;
    if (resultExponent > MaxExtendedExponent)
        return std::nullopt;
    return ExtendedFloat{negative, significand << (63 - top), int(resultExponent)};
}

std::optional<ExtendedFloat> RoundExactly(bool negative, std::string_view digits, qint64 exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return Zero(negative);
    const std::size_t last = digits.find_last_not_of('0');
    exponent += qint64(digits.size() - 1 - last);
    digits = digits.substr(first, last - first + 1);

    // 10^(decade - 1) <= value < 10^decade
    const qint64 decade = qint64(digits.size()) + exponent;
    if (decade - 1 >= OverflowDecade)
        return std::nullopt;
    if (decade <= ZeroDecade)
        return Zero(negative);

    // A long tail is replaced by a single 1 one place further: the value stays strictly
    // between the same two points where rounding changes, as none has that many digits.
    std::string shortened;
    const std::size_t kept = MidpointDigits(decade);
    if (digits.size() > kept) {
        exponent += qint64(digits.size() - kept - 1);
        shortened.assign(digits.substr(0, kept));
        shortened += '1';
        digits = shortened;
    }
    return RoundToExtended(negative, ToBinary(digits, exponent));
}

}

std::optional<ExtendedFloat> RoundDecimal(bool negative, std::string_view digits, qint64 exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string_view::npos && digits.size() - first > LeadingDigits) {
        // The value lies between the leading digits and one unit of the last of them more.
        const std::string lower(digits.substr(first, LeadingDigits));
        const qint64 lowerExponent = exponent + qint64(digits.size() - first - LeadingDigits);
        std::string upper = lower;
        std::size_t i = upper.size();
        while (i > 0 && upper[i - 1] == '9')
            upper[--i] = '0';
        if (i == 0)
            upper.insert(upper.begin(), '1');
        else
            ++upper[i - 1];
        const std::optional<ExtendedFloat> below = RoundExactly(negative, lower, lowerExponent);
        if (below == RoundExactly(negative, upper, lowerExponent))
            return below;
    }
    return RoundExactly(negative, digits, exponent);
}
