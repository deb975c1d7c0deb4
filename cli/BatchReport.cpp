/*
 * Turns analyser results into aligned text for the terminal and into JSON objects. The constructor
 * fixes the column widths from the port names and the heading, so a row can be printed while other
 * analysers are still running and line up with those that follow. heading() and row() both go
 * through line(), and table() joins them with the totals. The JSON functions are static and use
 * none of the widths.
 */
#include "BatchReport.h"

#include "CliTexts.h"

#include <QJsonArray>

namespace {

// Twenty bytes at two hex digits each; a shorter identity, or the "-" of one not read, is padded
// to this.
constexpr int IdentityHexWidth = 40;

QString identityText(const QByteArray &identity)
{
    return identity.isEmpty() ? QStringLiteral("-")
                              : QString::fromLatin1(identity.toHex().toUpper());
}

QString bytesText(const AnalyserResult &result)
{
    return QStringLiteral("%1/%2").arg(result.bytesDone).arg(result.bytesTotal);
}

QString secondsText(qint64 milliseconds)
{
    // One decimal: 12340 ms is shown as 12.3.
    return QString::number(double(milliseconds) / 1000.0, 'f', 1);
}

}

BatchReport::BatchReport(const QStringList &ports)
{
    const QStringList heading = CliTexts::cliBatchHeading().split(QLatin1Char('|'));
    int portWidth = 0;
    for (const QString &port : ports)
        portWidth = std::max(portWidth, int(port.size()));
    // Port, device, identity, bytes, time, exit status; the outcome is last and as long as
    // it is.
    const QList<int> least{portWidth, 5, IdentityHexWidth, 7, 5, 2};
    // A heading longer than its column's least width widens it, so the heading must have at least
    // these six cells.
    for (int i = 0; i < least.size(); ++i)
        m_widths.append(std::max(least[i], int(heading[i].size())));
}

QString BatchReport::outcomeText(const AnalyserResult &result)
{
    // Only the first line of a message, which keeps the analyser on one row; object() carries the
    // message whole.
    return result.succeeded() ? CliTexts::cliBatchSucceeded()
                              : result.message.section(QLatin1Char('\n'), 0, 0);
}

QString BatchReport::line(const QStringList &cells) const
{
    QString text;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("  ");
        // leftJustified() pads but does not cut: a longer cell stays whole and moves the rest of
        // its row to the right. The outcome has no width and so gets no padding.
        text += i < m_widths.size() ? cells[i].leftJustified(m_widths[i]) : cells[i];
    }
    return text;
}

QString BatchReport::heading() const
{
    return line(CliTexts::cliBatchHeading().split(QLatin1Char('|')));
}

QString BatchReport::row(const AnalyserResult &result) const
{
    return line({result.port,
                 QString::number(result.device),
                 identityText(result.identity),
                 bytesText(result),
                 secondsText(result.milliseconds),
                 QString::number(result.exitStatus),
                 outcomeText(result)});
}

QStringList BatchReport::table(const QList<AnalyserResult> &results) const
{
    QStringList lines{heading()};
    int succeeded = 0;
    for (const AnalyserResult &result : results) {
        lines.append(row(result));
        succeeded += result.succeeded() ? 1 : 0;
    }
    lines.append(CliTexts::cliBatchTotals(succeeded, int(results.size())));
    return lines;
}

QJsonObject BatchReport::object(const AnalyserResult &result)
{
    // The identity is null when none was read, and in lower case here where the table has upper.
    // Message, warnings and result are inserted below only when not empty, so a reader of the JSON
    // must allow for their absence.
    QJsonObject object{{QStringLiteral("port"), result.port},
                       {QStringLiteral("device"), result.device},
                       {QStringLiteral("identity"),
                        result.identity.isEmpty()
                            ? QJsonValue()
                            : QJsonValue(QString::fromLatin1(result.identity.toHex()))},
                       {QStringLiteral("exitStatus"), result.exitStatus},
                       {QStringLiteral("bytesDone"), result.bytesDone},
                       {QStringLiteral("bytesTotal"), result.bytesTotal},
                       {QStringLiteral("seconds"), double(result.milliseconds) / 1000.0}};
    if (!result.message.isEmpty())
        object.insert(QStringLiteral("message"), result.message);
    if (!result.warnings.isEmpty())
        object.insert(QStringLiteral("warnings"), QJsonArray::fromStringList(result.warnings));
    if (!result.object.isEmpty())
        object.insert(QStringLiteral("result"), result.object);
    return object;
}

QJsonObject BatchReport::summary(const QList<AnalyserResult> &results, int exitStatus,
                                 qint64 milliseconds)
{
    QJsonArray each;
    int succeeded = 0;
    for (const AnalyserResult &result : results) {
        each.append(QJsonObject{{QStringLiteral("port"), result.port},
                                {QStringLiteral("device"), result.device},
                                {QStringLiteral("exitStatus"), result.exitStatus}});
        succeeded += result.succeeded() ? 1 : 0;
    }
    // All under one "summary" key, which tells this object from those of the single analysers. The
    // seconds are the caller's figure for the whole batch, not a sum over the results.
    return {{QStringLiteral("summary"),
             QJsonObject{{QStringLiteral("analysers"), int(results.size())},
                         {QStringLiteral("succeeded"), succeeded},
                         {QStringLiteral("exitStatus"), exitStatus},
                         {QStringLiteral("seconds"), double(milliseconds) / 1000.0},
                         {QStringLiteral("results"), each}}}};
}
