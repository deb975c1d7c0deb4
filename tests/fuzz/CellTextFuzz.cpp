#include "CellText.h"
#include "FuzzCheck.h"
#include "LongDoubleReference.h"

#include <QString>
#include <QTextCodec>

#include <cstddef>
#include <cstdint>
#include <optional>

// The cell text conversions, fed with what a table file holds (code page 1251) and with
// what can be typed into a cell (any Unicode, here from UTF-8).

namespace {

const QString Comma = QStringLiteral(",");
const QString Point = QStringLiteral(".");

bool sameResult(const std::optional<ExtendedFloat> &a, const std::optional<ExtendedFloat> &b)
{
    return a == b;
}

// A nonzero value keeps its leading one at the top of the significand.
bool isNormalised(const ExtendedFloat &value)
{
    return value.isZero() ? value.exponent == 0 : (value.significand >> 63) == 1;
}

// The same number as a whole one, whatever the sign of zero.
bool sameNumber(const ExtendedFloat &value, qint32 whole)
{
    const quint64 magnitude = whole < 0 ? 0 - quint64(qint64(whole)) : quint64(whole);
    if (magnitude == 0)
        return value.isZero();
    int top = 63;
    while ((magnitude >> top) == 0)
        --top;
    return value == ExtendedFloat{whole < 0, magnitude << (63 - top), top};
}

bool hasHexadecimalMark(const QString &text)
{
    return text.contains(QLatin1Char('$')) || text.contains(QLatin1Char('x'))
        || text.contains(QLatin1Char('X'));
}

void checkDecimal(const QString &text)
{
    for (const QString &separator : {Comma, Point, QString()}) {
        const std::optional<ExtendedFloat> value = DecimalFromText(text, separator);
        // Where long double is the 80-bit type, the stream reading it gives is the reference;
        // but glibc's strtold misrounds some denormals given in more than about 11 000 digits.
        if (LongDoubleIsExtended && text.size() <= 11000) {
            const std::optional<long double> reference = ReferenceDecimalFromText(text, separator);
            FUZZ_REQUIRE(reference.has_value() == value.has_value()
                         && (!reference || ExtendedFromLongDouble(*reference) == *value));
        }
        if (!value)
            continue;
        FUZZ_REQUIRE(isNormalised(*value));
        FUZZ_REQUIRE(value->exponent <= 16383 && value->exponent >= -16445);
        // Spaces around a number are allowed.
        FUZZ_REQUIRE(
            sameResult(DecimalFromText(QLatin1Char(' ') + text + QLatin1Char(' '), separator),
                       value));
    }

    // The separator is the only difference between the two settings.
    if (!text.contains(Comma)) {
        QString withComma = text;
        withComma.replace(Point, Comma);
        FUZZ_REQUIRE(sameResult(DecimalFromText(text, Point), DecimalFromText(withComma, Comma)));
    }

    // Without a separator only numbers that need none are read, and read alike.
    const std::optional<ExtendedFloat> withoutSeparator = DecimalFromText(text, QString());
    if (withoutSeparator) {
        FUZZ_REQUIRE(sameResult(DecimalFromText(text, Point), withoutSeparator));
        FUZZ_REQUIRE(sameResult(DecimalFromText(text, Comma), withoutSeparator));
    }
}

void checkWhole(const QString &text)
{
    const std::optional<qint32> value = WholeFromText(text);
    if (!value)
        return;
    FUZZ_REQUIRE(WholeFromText(QLatin1Char(' ') + text) == value);
    FUZZ_REQUIRE(!WholeFromText(text + QLatin1Char(' ')));
    if (hasHexadecimalMark(text)) {
        FUZZ_REQUIRE(WholeFromText(text.toLower()) == value);
        FUZZ_REQUIRE(WholeFromText(text.toUpper()) == value);
    } else {
        // A decimal whole number is a decimal number too, of the same value and in range.
        const std::optional<ExtendedFloat> decimal = DecimalFromText(text, Point);
        FUZZ_REQUIRE(decimal && sameNumber(*decimal, *value));
    }
}

void check(const QString &text)
{
    checkDecimal(text);
    checkWhole(text);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    static QTextCodec *const codePage1251 = QTextCodec::codecForName("windows-1251");
    check(codePage1251->toUnicode(bytes, int(size)));
    check(QString::fromUtf8(bytes, qsizetype(size)));
    return 0;
}
