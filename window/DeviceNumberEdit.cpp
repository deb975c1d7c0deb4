/*
 * Keeps a device number within range without blocking half-typed text. While the user types,
 * validate only sorts the text; interpret turns it into a number. The spin box's value, its
 * correction and deviceNumber all go through interpret, so they agree on the same text.
 */
#include "DeviceNumberEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A whole number with an optional sign; numbers too long for 64 bits saturate.
std::optional<qint64> parseWholeNumber(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok)
        return number;
    // The pattern has already matched, so only overflow gets here; the sign tells which end was
    // passed.
    return text.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                             : std::numeric_limits<qint64>::max();
}

}

DeviceNumberEdit::DeviceNumberEdit(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(1, 65535);
    setValue(1);
}

int DeviceNumberEdit::deviceNumber() const
{
    return interpret(lineEdit()->text());
}

QValidator::State DeviceNumberEdit::validate(QString &input, int &) const
{
    static const QRegularExpression digitsAndSigns(QStringLiteral("^[-+0-9]*$"));
    if (!digitsAndSigns.match(input).hasMatch())
        return QValidator::Invalid;
    const std::optional<qint64> number = parseWholeNumber(input);
    if (number && *number >= minimum() && *number <= maximum())
        return QValidator::Acceptable;
    // An empty text, a lone "-", "0" and "70000" may stand while being typed; fixup corrects them
    // later.
    return QValidator::Intermediate;
}

void DeviceNumberEdit::fixup(QString &input) const
{
    input = QString::number(interpret(input));
}

int DeviceNumberEdit::valueFromText(const QString &text) const
{
    return interpret(text);
}

int DeviceNumberEdit::interpret(const QString &text) const
{
    const std::optional<qint64> number = parseWholeNumber(text);
    if (!number)
        return minimum();
    // Clamped before the cast: 4294967297 narrowed first would become 1 instead of 65535.
    return int(std::clamp<qint64>(*number, minimum(), maximum()));
}
