#include "LongDoubleReference.h"

#include "FPConvert.h"

#include <QStringView>

#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

// The conversions as they were written with long double, kept unchanged as the
// reference.

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the text character by character; every rule of the grammars goes through it.
class Cursor
{
public:
    explicit Cursor(const QString &text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void advance() { ++m_pos; }

    bool take(QChar c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    bool take(const QString &s)
    {
        if (s.isEmpty() || !QStringView(m_text).mid(m_pos).startsWith(s))
            return false;
        m_pos += s.size();
        return true;
    }

    void skipSpaces()
    {
        while (take(u' '))
            ;
    }

    // Appends the ASCII digits here to out; returns how many there were.
    qsizetype takeDigits(std::string &out)
    {
        const qsizetype start = m_pos;
        while (!atEnd() && IsDigit(peek()))
            out += char(m_text.at(m_pos++).unicode());
        return m_pos - start;
    }

    // Returns '-' or '+' when a sign is here, else 0.
    char takeSign()
    {
        if (take(u'-'))
            return '-';
        if (take(u'+'))
            return '+';
        return 0;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

// Converts a C-locale decimal text. The stream's classic locale keeps the reading
// independent of the process locale, which QCoreApplication sets from the user's.
std::optional<long double> ReadClassicDecimal(const std::string &text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::istringstream::traits_type::eof())
        return std::nullopt;
    return value;
}

}

std::optional<long double> ReferenceDecimalFromText(const QString &text,
                                                    const QString &decimalSeparator)
{
    Cursor cur(text);
    cur.skipSpaces();

    std::string normalised;
    if (cur.takeSign() == '-')
        normalised += '-';

    std::string integerDigits;
    std::string fractionDigits;
    cur.takeDigits(integerDigits);
    const bool hasSeparator = cur.take(decimalSeparator);
    if (hasSeparator)
        cur.takeDigits(fractionDigits);
    if (integerDigits.empty() && fractionDigits.empty() && !hasSeparator)
        return std::nullopt;

    normalised += integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty())
        normalised += '.' + fractionDigits;

    if (cur.take(u'E') || cur.take(u'e')) {
        normalised += 'e';
        if (cur.takeSign() == '-')
            normalised += '-';
        if (cur.takeDigits(normalised) == 0)
            return std::nullopt;
    }

    cur.skipSpaces();
    if (!cur.atEnd())
        return std::nullopt;
    return ReadClassicDecimal(normalised);
}

namespace {

constexpr int MinExponent = -128;
constexpr int MaxExponent = 126;
constexpr std::uint64_t One40 = std::uint64_t(1) << 39; // leading one of a 40-bit significand

}

quint32 ReferenceFloatToDevice(long double value)
{
    if (value == 0 || std::isnan(value))
        return 0;
    if (std::isinf(value))
        throw DeviceFloatRangeError();

    const bool negative = std::signbit(value);
    int exponent = 0;
    // magnitude = fraction * 2^exponent, fraction in [0.5, 1)
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // All 64 significand bits as an integer; ldexp is exact here.
    const std::uint64_t significand = std::uint64_t(std::ldexp(fraction, 64));

    // Step 1: keep 40 bits; the first dropped bit decides, so halves round away from zero.
    std::uint64_t rounded = (significand >> 24) + ((significand >> 23) & 1);
    int e = exponent - 1; // the magnitude is rounded / 2^39 * 2^e
    if (rounded == (One40 << 1)) {
        rounded >>= 1;
        ++e;
    }

    if (e < MinExponent)
        return 0;
    if (e > MaxExponent)
        throw DeviceFloatRangeError();

    const std::uint64_t f39 = rounded - One40; // 39 fraction bits
    const std::uint64_t t = f39 >> 8;          // the first 31 of them
    std::uint64_t f22 = negative ? (t + 511) >> 9 : t >> 9;
    if (f22 == (std::uint64_t(1) << 22)) {
        // A negative value rounded up past 22 ones carries into the next power of two;
        // at the top exponent there is none, and the largest magnitude stands in for it.
        if (e < MaxExponent) {
            f22 = 0;
            ++e;
        } else {
            f22 = (std::uint64_t(1) << 22) - 1;
        }
    }

    return (quint32(quint8(e)) << 24) | (negative ? (1u << 23) : 0u) | (1u << 22) | quint32(f22);
}

ExtendedFloat ExtendedFromLongDouble(long double value)
{
    ExtendedFloat result;
    result.negative = std::signbit(value);
    if (value == 0)
        return result;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    result.significand = std::uint64_t(std::ldexp(fraction, 64));
    result.exponent = exponent - 1;
    return result;
}
