#include "BenchSupport.h"

#include "EEP.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>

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
        std::printf("%s  %s  %s\n", qPrintable(row.what.leftJustified(whatWidth)),
                    qPrintable(row.value.rightJustified(valueWidth)), qPrintable(row.note));
    }
    std::fflush(stdout);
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
