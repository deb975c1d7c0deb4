#include "CellText.h"

#include "DecimalRounding.h"

#include <QStringView>

#include <algorithm>
#include <string>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int HexDigitValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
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

// Reads the digits of an exponent; values past any that could matter are held at a
// bound, so that the rounding still sees a huge or tiny number.
qint64 SaturatedValue(const std::string &digits)
{
    constexpr qint64 Bound = 1000000000000000;
    qint64 value = 0;
    for (const char digit : digits)
        value = std::min(Bound, value * 10 + (digit - '0'));
    return value;
}

}

std::optional<ExtendedFloat> DecimalFromText(const QString &text, const QString &decimalSeparator)
{
    Cursor cur(text);
    cur.skipSpaces();

    const bool negative = cur.takeSign() == '-';

    std::string digits;
    cur.takeDigits(digits);
    const bool hasSeparator = cur.take(decimalSeparator);
    const qsizetype fractionDigits = hasSeparator ? cur.takeDigits(digits) : 0;
    if (digits.empty() && !hasSeparator)
        return std::nullopt;

    qint64 exponent = 0;
    if (cur.take(u'E') || cur.take(u'e')) {
        const bool negativeExponent = cur.takeSign() == '-';
        std::string exponentDigits;
        if (cur.takeDigits(exponentDigits) == 0)
            return std::nullopt;
        exponent = SaturatedValue(exponentDigits);
        if (negativeExponent)
            exponent = -exponent;
    }

    cur.skipSpaces();
    if (!cur.atEnd())
        return std::nullopt;
    return RoundDecimal(negative, digits, exponent - fractionDigits);
}

std::optional<qint32> WholeFromText(const QString &text)
{
    Cursor cur(text);
    cur.skipSpaces();
    const bool negative = cur.takeSign() == '-';
    const bool hex = cur.take(u'$') || cur.take(u'x') || cur.take(u'X')
        || cur.take(QStringLiteral("0x")) || cur.take(QStringLiteral("0X"));

    const quint64 limit = hex ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    quint64 value = 0;
    if (cur.atEnd())
        return std::nullopt;
    while (!cur.atEnd()) {
        const QChar c = cur.peek();
        const int digit = hex ? HexDigitValue(c) : IsDigit(c) ? c.unicode() - u'0' : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + quint64(digit);
        if (value > limit)
            return std::nullopt;
        cur.advance();
    }
    // Hexadecimal values past 7FFFFFFF wrap into the negative half, as in a 32-bit integer.
    const quint32 bits = negative ? 0u - quint32(value) : quint32(value);
    return qint32(bits);
}
