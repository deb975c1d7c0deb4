#pragma once

#include "DeviceImage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

class TEEP;

// How a benchmark runs: in full for its figures, or with --short once over as little as
// shows that it runs to its end and prints its tables (scripts/test runs it so); the
// figures of a short run mean nothing.
class BenchRun
{
public:
    // Reads the benchmark's command line; exits with a usage line on anything else.
    BenchRun(int argc, char **argv);

    bool isShort() const { return m_short; }
    // How many times to repeat a measurement that a full run repeats `full` times.
    int rounds(int full) const { return m_short ? 1 : full; }
    // `full` in a full run, `brief` in a short one.
    int pick(int full, int brief) const { return m_short ? brief : full; }
    // The analyser-sim program's speed: the line rate, or at once in a short run.
    QStringList simulatorSpeed() const;

private:
    bool m_short = false;
};

// One line of a benchmark table.
struct BenchRow
{
    QString what;
    QString value;
    QString note;
};

void printTable(const QString &title, const std::vector<BenchRow> &rows);

// A Markdown table with its columns padded to line up in a terminal as well.
void printMarkdownTable(const QStringList &headers, const std::vector<QStringList> &rows);

// The middle value; the mean of the two middle ones for an even count. 0 when empty.
double median(std::vector<double> values);

// Seconds from the start of the program to its end, or -1 when it fails or exits with
// other than 0. Its standard output is thrown away.
double
programSeconds(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

QString microseconds(double us);
QString seconds(double s);
QString percent(double fraction);

// Measures how late a 1 ms timer on this (the window's) thread fires while it runs:
// a busy or blocked thread shows as lateness.
class ThreadLatencyProbe
{
public:
    ThreadLatencyProbe();
    void start();
    void stop();

    double worstLatenessMs() const { return m_worstNs / 1e6; }
    double meanLatenessMs() const { return m_ticks ? m_totalNs / 1e6 / m_ticks : 0.0; }
    int ticks() const { return m_ticks; }
    int ticksOver2Ms() const { return m_over2Ms; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worstNs = 0;
    qint64 m_totalNs = 0;
    int m_ticks = 0;
    int m_over2Ms = 0;
};

struct TransferResult
{
    bool error = true;
    double seconds = 0;
    // How long the start call kept the calling (window) thread.
    double startCallSeconds = 0;
    int ticks = 0;
};

// Runs one transfer of the component to its completion, the event loop running meanwhile.
TransferResult runTransfer(TEEP &eep, const RangeWords &words, bool isRead);

// Runs a measurement on a thread of its own, as the worker runs, so that a floor and our
// side are measured under the same conditions. The calling thread waits in its event
// loop meanwhile, free for timers and events.
template<typename Measure>
double onThread(Measure measure)
{
    double result = -1;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = measure(); }));
    QEventLoop loop;
    QObject::connect(thread.get(),
                     &QThread::finished,
                     &loop,
                     &QEventLoop::quit,
                     Qt::QueuedConnection);
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}
