#include "BenchSupport.h"

#include "EEP.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

BenchRun::BenchRun(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") != 0) {
            std::fprintf(stderr, "usage: %s [--short]\n", argv[0]);
            std::exit(2);
        }
        m_short = true;
    }
}

QStringList BenchRun::simulatorSpeed() const
{
    return m_short ? QStringList() : QStringList{QStringLiteral("--line-rate")};
}

void printTable(const QString &title, const std::vector<BenchRow> &rows)
{
    int whatWidth = 0;
    int valueWidth = 0;
    for (const BenchRow &row : rows) {
        whatWidth = std::max(whatWidth, int(row.what.size()));
        valueWidth = std::max(valueWidth, int(row.value.size()));
    }
    std::printf("\n%s\n", qPrintable(title));
    std::printf("%s\n", qPrintable(QString(title.size(), QLatin1Char('='))));
    for (const BenchRow &row : rows) {
        std::printf("%s  %s  %s\n",
                    qPrintable(row.what.leftJustified(whatWidth)),
                    qPrintable(row.value.rightJustified(valueWidth)),
                    qPrintable(row.note));
    }
    std::fflush(stdout);
}

void printMarkdownTable(const QStringList &headers, const std::vector<QStringList> &rows)
{
    std::vector<int> widths;
    for (const QString &header : headers)
        widths.push_back(int(header.size()));
    for (const QStringList &row : rows) {
        for (int c = 0; c < row.size() && c < int(widths.size()); ++c)
            widths[c] = std::max(widths[c], int(row[c].size()));
    }
    const auto printRow = [&](const QStringList &cells) {
        QString line = QStringLiteral("|");
        for (int c = 0; c < int(widths.size()); ++c)
            line +=
                QLatin1Char(' ') + cells.value(c).leftJustified(widths[c]) + QStringLiteral(" |");
        std::printf("%s\n", qPrintable(line));
    };
    printRow(headers);
    QStringList rule;
    for (int width : widths)
        rule.append(QString(width, QLatin1Char('-')));
    printRow(rule);
    for (const QStringList &row : rows)
        printRow(row);
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double programSeconds(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

QString microseconds(double us)
{
    return QStringLiteral("%1 us").arg(us, 0, 'f', 1);
}

QString seconds(double s)
{
    return QStringLiteral("%1 s").arg(s, 0, 'f', 3);
}

QString percent(double fraction)
{
    return QStringLiteral("%1 %").arg(fraction * 100, 0, 'f', 2);
}

ThreadLatencyProbe::ThreadLatencyProbe()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 late = std::max<qint64>(0, now - m_last - 1000000);
        m_worstNs = std::max(m_worstNs, late);
        m_totalNs += late;
        ++m_ticks;
        if (late > 2000000)
            ++m_over2Ms;
        m_last = now;
    });
}

void ThreadLatencyProbe::start()
{
    m_clock.start();
    m_last = 0;
    m_timer.start();
}

void ThreadLatencyProbe::stop()
{
    m_timer.stop();
}

TransferResult runTransfer(TEEP &eep, const RangeWords &words, bool isRead)
{
    TransferResult result;
    QEventLoop loop;
    eep.OnProgressReadWrite = [&](TEEP *) { ++result.ticks; };
    eep.OnCompleteReadWrite = [&](TEEP *, bool error) {
        result.error = error;
        // Quit once the completion has returned and Busy is clear.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    QElapsedTimer clock;
    clock.start();
    if (isRead)
        eep.StartRead(words);
    else
        eep.StartWrite(words);
    result.startCallSeconds = clock.nsecsElapsed() / 1e9;
    if (eep.Busy())
        loop.exec();
    result.seconds = clock.nsecsElapsed() / 1e9;
    eep.OnProgressReadWrite = nullptr;
    eep.OnCompleteReadWrite = nullptr;
    return result;
}
