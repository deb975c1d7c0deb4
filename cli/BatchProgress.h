#pragma once

#include "AnalyserResult.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <cstdio>

// A batch's progress on standard error: one line per port, redrawn in place, saying which
// analyser the port is at and how far its transfer has gone. Shows nothing unless the
// stream is a terminal that can redraw lines.
class BatchProgress
{
public:
    BatchProgress(const QStringList &ports, int analysersPerPort, std::FILE *stream = stderr);

    bool shown() const { return m_shown; }

    void progressed(const QString &port, int ordinal, quint16 device, int done, int total);
    void analyserEnded(const AnalyserResult &result);
    // A message above the lines, which are drawn again below it.
    void print(const QString &text);
    // The lines as they end; nothing is drawn after, so that what follows stays below.
    void finish();

private:
    struct PortLine
    {
        QString port;
        QString text;
        QElapsedTimer transfer;
    };

    PortLine *lineOf(const QString &port);
    QString lead(const QString &port, int ordinal, quint16 device) const;
    // Redrawn at once when forced, otherwise at most ten times a second.
    void draw(bool force);

    std::FILE *m_stream;
    const int m_perPort;
    bool m_shown;
    int m_portWidth = 0;
    QList<PortLine> m_lines;
    bool m_drawn = false;
    QElapsedTimer m_sinceDraw;
};
