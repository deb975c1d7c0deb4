#pragma once

#include "AnalyserResult.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

// How a batch reports its analysers: a row each, in columns that line up from the first
// analyser to end to the summary at the last, and one JSON object each, then the summary.
class BatchReport
{
public:
    explicit BatchReport(const QStringList &ports);

    // "готово", or what the command said of its end.
    static QString outcomeText(const AnalyserResult &result);

    QString heading() const;
    QString row(const AnalyserResult &result) const;
    // The heading, a row per analyser and the totals.
    QStringList table(const QList<AnalyserResult> &results) const;

    static QJsonObject object(const AnalyserResult &result);
    static QJsonObject summary(const QList<AnalyserResult> &results, int exitStatus,
                               qint64 milliseconds);

private:
    QString line(const QStringList &cells) const;

    QList<int> m_widths;
};
