#pragma once

#include <QElapsedTimer>

#include <cstdio>

// The progress of a transfer on standard error, redrawn on one line: a bar, the bytes
// done of all, and the time left at the pace so far. Shows nothing unless standard error
// is a terminal, so that a script's logs stay clean.
class TransferProgress
{
public:
    explicit TransferProgress(int totalBytes, std::FILE *stream = stderr);
    ~TransferProgress();

    void bytesDone(int done);

    static bool isTerminal(std::FILE *stream);

private:
    void draw(int done);

    std::FILE *m_stream;
    const int m_total;
    const bool m_shown;
    bool m_drawn = false;
    QElapsedTimer m_clock;
};
