#include "JournalListing.h"

#include "UserTexts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace JournalListing {

namespace {

QString text(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// A number the record may lack: empty then.
QString number(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toInteger()) : QString();
}

// The moment as it was where the record was made: "2026-12-17 17:03:22".
QString localTime(const QJsonObject &record)
{
    const QDateTime utc = QDateTime::fromString(text(record, "time"), Qt::ISODateWithMs);
    if (!utc.isValid())
        return text(record, "time");
    const QDateTime withOffset =
        QDateTime::fromString(QStringLiteral("2000-01-01T00:00:00") + text(record, "offset"),
                              Qt::ISODate);
    const int offset = withOffset.isValid() ? withOffset.offsetFromUtc() : 0;
    return utc.toOffsetFromUtc(offset).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A journal is a file anybody may have edited: a control character in it would move the
// terminal's cursor or change its colours, so it is shown as its code ("\x1B").
QString visible(const QString &cell)
{
    QString shown;
    for (const QChar c : cell) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x")
                + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString spacedBytes(const QString &hex)
{
    QStringList bytes;
    for (qsizetype i = 0; i < hex.size(); i += 2)
        bytes.append(hex.mid(i, 2));
    return bytes.join(QLatin1Char(' '));
}

// How the command ended, in a few words: done, what the comparison found, or what the
// user was told.
QString outcomeText(const QJsonObject &record)
{
    QString said;
    if (text(record, "outcome") != QStringLiteral("done"))
        said = text(record, "message").isEmpty() ? UserTexts::journalNotDone()
                                                 : text(record, "message");
    else if (record.contains(QStringLiteral("differences"))) {
        const int differences = record.value(QStringLiteral("differences")).toInt();
        said = differences == 0 ? UserTexts::journalMatch() : UserTexts::bytesDiffer(differences);
        // A write read back: written, and what the check found.
        if (text(record, "command") != QStringLiteral("verify"))
            said = UserTexts::journalDone() + QStringLiteral(", ") + said;
    } else
        said = UserTexts::journalDone();
    if (!text(record, "readBack").isEmpty())
        said += QStringLiteral("; ") + text(record, "readBack");
    return said;
}

QString fileText(const QJsonValue &value)
{
    const QJsonObject file = value.toObject();
    QString state = file.value(QStringLiteral("missing")).toBool()
        ? UserTexts::journalNoFile()
        : file.value(QStringLiteral("sha256")).toString();
    if (file.value(QStringLiteral("edited")).toBool())
        state += QStringLiteral(", ") + UserTexts::journalTableEdited();
    return QStringLiteral("%1 (%2)").arg(file.value(QStringLiteral("file")).toString(), state);
}

QString filesText(const QJsonObject &record)
{
    QStringList files;
    for (const QJsonValue &file : record.value(QStringLiteral("inputs")).toArray())
        files.append(fileText(file));
    return files.join(QStringLiteral(" | "));
}

// A cell that a spreadsheet would take for a formula gets a leading apostrophe, as
// spreadsheets' own exports do: a port, a file or a message beginning with "=", "+", "-",
// "@", a tab or a line end, and the offset "+03:00" too, which then stays text. A plain
// number stays a number.
QString neutralised(const QString &cell)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (cell.isEmpty() || !QStringLiteral("=+-@\t\r\n").contains(cell.front())
        || number.match(cell).hasMatch())
        return cell;
    return QLatin1Char('\'') + cell;
}

QString csvCell(const QString &text)
{
    const QString cell = neutralised(text);
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"'))
        && !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList csvRow(const QJsonObject &record)
{
    const bool read = record.contains(QStringLiteral("read"));
    const QJsonObject transfer =
        record.value(read ? QStringLiteral("read") : QStringLiteral("sent")).toObject();
    const QString transferKind = transfer.isEmpty() ? QString()
        : read                                      ? UserTexts::journalRead()
                                                    : UserTexts::journalSent();
    return {localTime(record),
            text(record, "offset"),
            text(record, "time"),
            text(record, "program"),
            text(record, "programVersion"),
            text(record, "user"),
            text(record, "computer"),
            text(record, "command"),
            text(record, "port"),
            number(record, "device"),
            number(record, "analyserVersion"),
            spacedBytes(text(record, "identity")),
            filesText(record),
            record.contains(QStringLiteral("output"))
                ? fileText(record.value(QStringLiteral("output")))
                : QString(),
            transferKind,
            transfer.isEmpty() ? QString()
                               : QString::number(transfer.value(QStringLiteral("bytes")).toInt()),
            transfer.value(QStringLiteral("sha256")).toString(),
            text(record, "outcome"),
            outcomeText(record),
            number(record, "bytesDone"),
            number(record, "bytesTotal"),
            number(record, "differences")};
}

}

QStringList tableLines(const QList<QJsonObject> &records)
{
    QList<QStringList> rows{UserTexts::journalColumns()};
    for (const QJsonObject &record : records) {
        QStringList cells{localTime(record) + QLatin1Char(' ') + text(record, "offset"),
                          text(record, "program"),
                          text(record, "user"),
                          text(record, "computer"),
                          text(record, "command"),
                          text(record, "port"),
                          number(record, "device"),
                          number(record, "analyserVersion"),
                          text(record, "identity"),
                          outcomeText(record)};
        for (QString &cell : cells)
            cell = visible(cell);
        rows.append(cells);
    }
    QList<qsizetype> widths(rows.front().size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    QStringList lines;
    for (const QStringList &row : rows) {
        QString line;
        // The last column is as long as its text.
        for (qsizetype i = 0; i + 1 < row.size(); ++i)
            line += row[i].leftJustified(widths[i]) + QStringLiteral("  ");
        lines.append(line + row.back());
    }
    return lines;
}

QByteArray csv(const QList<QJsonObject> &records)
{
    QList<QStringList> rows{UserTexts::journalCsvColumns()};
    for (const QJsonObject &record : records)
        rows.append(csvRow(record));
    QString all;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(csvCell(cell));
        all += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QTextCodec::codecForName("windows-1251")->fromUnicode(all);
}

}
