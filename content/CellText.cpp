#include "CellText.h"

#include <QStringView>

#include <locale>
#include <sstream>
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
    explicit Cursor(const QString &text) : m_text(text) {}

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

std::optional<long double> DecimalFromText(const QString &text, const QString &decimalSeparator)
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
