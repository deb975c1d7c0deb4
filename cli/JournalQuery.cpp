#include "JournalQuery.h"

#include <QRegularExpression>

namespace {

// An empty wanted matches any record.
bool sameName(const QJsonObject &record, const char *key, const QString &wanted)
{
    return wanted.isEmpty()
        || record.value(QLatin1String(key)).toString().compare(wanted, Qt::CaseInsensitive) == 0;
}

}

bool JournalQuery::matches(const QJsonObject &record) const
{
    if (device && record.value(QStringLiteral("device")).toInt(-1) != int(*device))
        return false;
    if (!port.isEmpty()
        && record.value(QStringLiteral("port")).toString().compare(port, Qt::CaseInsensitive) != 0)
        return false;
    if (!sameName(record, "user", user) || !sameName(record, "computer", computer))
        return false;
    if (!identity.isEmpty()
        && !record.value(QStringLiteral("identity")).toString().toLower().startsWith(identity))
        return false;
    if (since.isValid()) {
        const QDateTime at = QDateTime::fromString(record.value(QStringLiteral("time")).toString(),
                                                   Qt::ISODateWithMs);
        if (!at.isValid() || at < since)
            return false;
    }
    return true;
}

QDateTime JournalQuery::sinceFrom(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid() && trimmed.size() == 10)
        return date.startOfDay();
    if (!trimmed.contains(QLatin1Char('T')))
        return {};
    return QDateTime::fromString(trimmed, Qt::ISODateWithMs);
}

QString JournalQuery::identityFrom(const QString &text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    return hex.match(digits).hasMatch() ? digits.toLower() : QString();
}
