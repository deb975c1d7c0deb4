#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// How one analyser of a batch ended, as its lane reports it.
struct AnalyserResult
{
    QString port;
    quint16 device = 0;
    // The 20 identity bytes, when they were read.
    QByteArray identity;
    // The exit status the command would have given alone, and what it said of its end
    // (empty when it ended well).
    int exitStatus = 0;
    QString message;
    // Notes that did not change the outcome (the journal, another analyser's backup).
    QStringList warnings;
    // What the command alone would have given with --json, and without it.
    QJsonObject object;
    QStringList lines;
    int bytesDone = 0;
    int bytesTotal = 0;
    qint64 milliseconds = 0;

    bool succeeded() const { return exitStatus == 0; }
};

Q_DECLARE_METATYPE(AnalyserResult)
