// Service window benchmark: the figures a user meets, in one table. A Write command
// through the real window (offscreen) against the analyser-sim program at the line
// rate, in a process of its own so that the processor time measured here is the
// service tool's alone; processor use while idle; start-up time to a shown window;
// resident memory; and the time the device link adds per exchange at full speed.
#include "BareSerialLoop.h"
#include "BenchSupport.h"
#include "CalibrationTables.h"
#include "DecimalConversionCost.h"
#include "FullSpeedExchange.h"
#include "MemoryMap.h"
#include "MinimalWindowLoop.h"
#include "ProcessUsage.h"
#include "ServiceFolders.h"
#include "SimulatorProcess.h"
#include "StartupTime.h"
#include "Unit1.h"
#include "WindowShown.h"
#include "WindowCommandRuns.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

constexpr int WriteRounds = 3;
constexpr int StartupRuns = 5;
constexpr int IdleMs = 3000;
constexpr int SettleMs = 500;
constexpr int ShortIdleMs = 200;
constexpr int ShortSettleMs = 50;
constexpr int FullSpeedRounds = 15;

// Targets.
constexpr double MaxAddedToWireTime = 0.01;
constexpr double MaxCoreShareDuringTransfer = 0.02;
// The Write command's processor time against a bare serial loop of its exchanges.
constexpr double MaxOverBareLoop = 1.5;
// Below this share of one core a use is lost in the noise of the measurement.
constexpr double MeasurableCoreShare = 0.001;
// The same for the difference between two transfers of about 0.3 s that cost the window's
// thread about 10 ms and 35 wake-ups each: a wait that polled every 5 ms would add more
// than both.
constexpr double MeasurableDifferenceShare = 0.005;
constexpr double MeasurableMoreWakeUps = 10;

QString ms(double s, int decimals = 1)
{
    return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', decimals);
}

QString mb(qint64 kb)
{
    return kb < 0 ? QStringLiteral("?") : QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 1);
}

template<typename Field>
std::vector<double> collect(const std::vector<WriteRun> &runs, Field field)
{
    std::vector<double> values;
    for (const WriteRun &run : runs)
        values.push_back(field(run));
    return values;
}

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct LineRateFigures
{
    // As many as the Write commands' identity reads, which wait in the command's own loop.
    int identityReads = 0;
    int idleMs = 0;
    std::vector<WriteRun> runs;
    // The identity read with the window's thread in the Write command's wait, and in an
    // ordinary event loop.
    std::vector<TransferSpan> waitIdleReads;
    std::vector<TransferSpan> eventLoopReads;
    std::vector<double> floorSeconds;
    std::vector<double> floorCoreShare;
    // The loop's own thread alone, without what the idle window does meanwhile.
    std::vector<double> floorLoopShare;
    // A minimal Qt window doing the same exchanges, its progress bar stepped at the same
    // ticks: the process, and its window's thread.
    std::vector<double> minimalWindowCoreShare;
    std::vector<double> minimalWindowThreadShare;
    ProcessorTime idleUsed;
    qint64 residentKb = -1;
    qint64 peakResidentKb = -1;
    qint64 simulatorResidentKb = -1;
};

LineRateFigures measureAtLineRate(const BenchRun &run, const ServiceFolders &folders)
{
    LineRateFigures figures;
    figures.identityReads = run.rounds(WriteRounds);
    figures.idleMs = run.pick(IdleMs, ShortIdleMs);
    const SimulatorProcess simulator(QStringLiteral(ANALYSER_SIM_PROGRAM),
                                     run.simulatorSpeed()
                                         + QStringList{QStringLiteral("--link"),
                                                       folders.portLink()});
    const QString port = simulator.path();

    if (!QDir::setCurrent(folders.workFolder()))
        throw std::runtime_error("cannot enter the working folder");
    TForm1 form(folders.programFolder(), [port] { return QStringList{port}; });
    form.DecimalSeparator = QStringLiteral(".");
    if (!showAndWaitForFirstPaint(form, 10000))
        throw std::runtime_error("the window was not shown");

    const std::vector<Exchange> exchanges = serviceWriteExchanges();
    for (int round = 0; round < run.rounds(WriteRounds); ++round) {
        const WriteRun write = runWriteCommand(form);
        if (!write.failure.isEmpty())
            throw std::runtime_error(qPrintable(write.failure));
        figures.runs.push_back(write);
        figures.waitIdleReads.push_back(write.identity);

        const ProcessorTime before = ProcessorTime::now();
        double loopThreadS = 0;
        const double floorS = onThread([&] {
            const ProcessorTime loopBefore = ProcessorTime::now();
            const double s = bareSerialLoopSeconds(port, exchanges, true);
            loopThreadS = (ProcessorTime::now() - loopBefore).thisThread;
            return s;
        });
        const ProcessorTime used = ProcessorTime::now() - before;
        if (floorS < 0)
            throw std::runtime_error("the bare serial loop failed");
        figures.floorSeconds.push_back(floorS);
        figures.floorCoreShare.push_back(used.process / floorS);
        figures.floorLoopShare.push_back(loopThreadS / floorS);

        const MinimalWindowRun minimal = minimalWindowWrite(port, exchanges);
        if (minimal.seconds < 0)
            throw std::runtime_error("the minimal window's serial loop failed");
        figures.minimalWindowCoreShare.push_back(minimal.used.process / minimal.seconds);
        figures.minimalWindowThreadShare.push_back(minimal.used.thisThread / minimal.seconds);
    }

    for (int read = 0; read < figures.identityReads; ++read) {
        const TransferSpan span = runIdentityRead(form);
        if (span.error)
            throw std::runtime_error("an identity read failed");
        figures.eventLoopReads.push_back(span);
    }

    // Idle after the transfers, so that anything they left running would show; once the
    // last repaint they asked for has settled.
    runEventLoopFor(run.pick(SettleMs, ShortSettleMs));
    const ProcessorTime before = ProcessorTime::now();
    runEventLoopFor(figures.idleMs);
    figures.idleUsed = ProcessorTime::now() - before;

    figures.residentKb = residentKb();
    figures.peakResidentKb = peakResidentKb();
    figures.simulatorResidentKb = residentKb(simulator.pid());
    return figures;
}

QString verdict(bool met, const QString &figure)
{
    return (met ? QStringLiteral("met (") : QStringLiteral("NOT met (")) + figure
        + QLatin1Char(')');
}

QString signedPercent(double fraction)
{
    return (fraction >= 0 ? QStringLiteral("+") : QString()) + percent(fraction);
}

// "median (of n: low-high)"
QString withSpread(const std::vector<double> &values, const std::function<QString(double)> &format)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 (median of %2: %3 to %4)")
        .arg(format(median(values)))
        .arg(values.size())
        .arg(format(*low), format(*high));
}

std::vector<QStringList> fullSpeedRows(const ExchangeCosts &costs)
{
    const QString what = QStringLiteral("Time our side adds per exchange (full-speed simulator)");
    if (!costs.ok())
        return {{what, QStringLiteral("FAILED"), QString(), QString()}};
    const double share = costs.addedUs() / WireExchangeUs;
    return {{what,
             QStringLiteral("%1 (device link %2, bare QSerialPort %3)")
                 .arg(microseconds(costs.addedUs()),
                      microseconds(costs.componentUs),
                      microseconds(costs.floorUs())),
             QStringLiteral("< 1 % of a %1 wire exchange (%2)")
                 .arg(ms(WireExchangeUs / 1e6), microseconds(WireExchangeUs * MaxAddedToWireTime)),
             verdict(share < MaxAddedToWireTime, percent(share))}};
}

std::vector<QStringList> lineRateRows(const LineRateFigures &f)
{
    const std::vector<Exchange> exchanges = serviceWriteExchanges();
    const auto readsEnd = exchanges.begin() + 1 + IdentityAreaSize;
    const double wireS = wireSeconds(exchanges);
    const double queryWireS = wireSeconds({exchanges.begin(), exchanges.begin() + 1});
    const double readWireS = wireSeconds({exchanges.begin() + 1, readsEnd});
    const double writeWireS = wireSeconds({readsEnd, exchanges.end()});

    const std::vector<WriteRun> &runs = f.runs;
    const auto of = [&runs](auto field) { return collect(runs, field); };
    const std::vector<double> writeSeconds = of([](const WriteRun &r) { return r.seconds; });
    const double writeS = median(writeSeconds);
    const double floorS = median(f.floorSeconds);
    const double overWire = (writeS - wireS) / wireS;
    const double overFloor = (writeS - floorS) / wireS;

    const double beforeReadS = median(of([](const WriteRun &r) { return r.identity.startS; }));
    const double readS = median(of([](const WriteRun &r) { return r.identity.seconds; }));
    const double betweenS = median(of(
        [](const WriteRun &r) { return r.write.startS - r.identity.startS - r.identity.seconds; }));
    const double writeOnlyS = median(of([](const WriteRun &r) { return r.write.seconds; }));

    const std::vector<double> coreShares =
        of([](const WriteRun &r) { return r.used.process / r.seconds; });
    const double windowShare =
        median(of([](const WriteRun &r) { return r.used.thisThread / r.seconds; }));
    const double cpuS = median(of([](const WriteRun &r) { return r.used.process; }));

    // The transfer itself, as the Write command waits for it.
    const double waitCpuS = median(of([](const WriteRun &r) { return r.identity.used.process; }));
    // The command's wait against an ordinary event loop: the same read and handlers otherwise.
    const auto readMedians = [](const std::vector<TransferSpan> &reads) {
        std::vector<double> window;
        std::vector<double> wakeUps;
        std::vector<double> spans;
        for (const TransferSpan &read : reads) {
            window.push_back(read.used.thisThread);
            wakeUps.push_back(read.used.threadWaits);
            spans.push_back(read.seconds);
        }
        return std::array<double, 3>{median(window), median(wakeUps), median(spans)};
    };
    const auto [waitWindowS, waitWakeUps, waitSpanS] = readMedians(f.waitIdleReads);
    const auto [loopWindowS, loopWakeUps, loopSpanS] = readMedians(f.eventLoopReads);
    const double moreShare = (waitWindowS - loopWindowS) / waitSpanS;
    const bool waitIdleFree =
        moreShare < MeasurableDifferenceShare && waitWakeUps < loopWakeUps + MeasurableMoreWakeUps;

    const double idleShare = f.idleUsed.process / (f.idleMs / 1e3);

    const auto secondsFormat = [](double s) { return seconds(s); };
    const auto wakeUps = [](double n) {
        return n == 1 ? QStringLiteral("1 wake-up") : QStringLiteral("%1 wake-ups").arg(n);
    };

    return {
        {QStringLiteral("Write command at line rate, click to end of write"),
         withSpread(writeSeconds, secondsFormat),
         QStringLiteral("wire time %1 + 1 % = %2")
             .arg(seconds(wireS), seconds(wireS * (1 + MaxAddedToWireTime))),
         verdict(overWire < MaxAddedToWireTime, signedPercent(overWire))},
        {QStringLiteral("  steps: query and encoding / identity read / gap / write"),
         QStringLiteral("%1 / %2 / %3 / %4")
             .arg(ms(beforeReadS), ms(readS), ms(betweenS), seconds(writeOnlyS)),
         QStringLiteral("wire: %1 / %2 / 0 / %3")
             .arg(ms(queryWireS), ms(readWireS), seconds(writeWireS)),
         QStringLiteral("-")},
        {QStringLiteral("  bare QSerialPort loop, same 347 exchanges (floor)"),
         withSpread(f.floorSeconds, secondsFormat),
         QStringLiteral("reference"),
         QStringLiteral("%1 over the wire time").arg(signedPercent((floorS - wireS) / wireS))},
        {QStringLiteral("  Write command over that floor"),
         QStringLiteral("%1 = %2 of the wire time").arg(ms(writeS - floorS, 0), percent(overFloor)),
         QStringLiteral("< 1 % of the wire time (%1)").arg(ms(wireS * MaxAddedToWireTime, 0)),
         verdict(overFloor < MaxAddedToWireTime, percent(overFloor))},
        {QStringLiteral("Processor time during the Write command"),
         QStringLiteral("%1 of one core = %2; window thread %3")
             .arg(withSpread(coreShares, [](double p) { return percent(p); }),
                  ms(cpuS),
                  percent(windowShare)),
         QStringLiteral("< 2 % of one core"),
         verdict(median(coreShares) < MaxCoreShareDuringTransfer, percent(median(coreShares)))},
        {QStringLiteral("  bare QSerialPort loop, same exchanges"),
         QStringLiteral("%1 of one core; the loop's own thread %2")
             .arg(percent(median(f.floorCoreShare)), percent(median(f.floorLoopShare))),
         QStringLiteral("reference"),
         QStringLiteral("-")},
        {QStringLiteral("  minimal Qt window, same exchanges, same ticks in a QProgressBar"),
         QStringLiteral("%1 of one core; its window thread %2")
             .arg(percent(median(f.minimalWindowCoreShare)),
                  percent(median(f.minimalWindowThreadShare))),
         QStringLiteral("reference"),
         QStringLiteral("-")},
        {QStringLiteral("  Write command against the bare loop and the minimal window"),
         QStringLiteral("%1 x the loop's process, %2 x its own thread; %3 x the minimal window")
             .arg(median(coreShares) / median(f.floorCoreShare), 0, 'f', 2)
             .arg(median(coreShares) / median(f.floorLoopShare), 0, 'f', 2)
             .arg(median(coreShares) / median(f.minimalWindowCoreShare), 0, 'f', 2),
         QStringLiteral("at most 1.5 x the loop's process"),
         verdict(median(coreShares) <= MaxOverBareLoop * median(f.floorCoreShare),
                 QStringLiteral("%1 x")
                     .arg(median(coreShares) / median(f.floorCoreShare), 0, 'f', 2))},
        {QStringLiteral("Processor time while the Write command waits (identity read)"),
         QStringLiteral("%1 over %2 = %3 of one core in the Write command; window thread %4, %5 "
                        "(median of %6)")
             .arg(ms(waitCpuS),
                  ms(readS, 0),
                  percent(waitCpuS / readS),
                  ms(waitWindowS, 2),
                  wakeUps(waitWakeUps))
             .arg(f.identityReads),
         QStringLiteral("none beyond the transfer: window thread as in an ordinary event loop "
                        "(within 0.5 % of one core, 10 wake-ups)"),
         verdict(waitIdleFree,
                 QStringLiteral("%1 ms, %2 wake-ups against the event loop")
                     .arg(QString::number((waitWindowS - loopWindowS) * 1e3, 'f', 2))
                     .arg(waitWakeUps - loopWakeUps))},
        {QStringLiteral("  same read, ordinary event loop instead"),
         QStringLiteral("window thread %1, %2 (median of %3)")
             .arg(ms(loopWindowS, 2), wakeUps(loopWakeUps))
             .arg(f.identityReads),
         QStringLiteral("reference"),
         QStringLiteral("-")},
        {QStringLiteral("Processor time while idle (window shown, %1 s)").arg(f.idleMs / 1e3),
         QStringLiteral("%1 = %2 of one core, %3")
             .arg(ms(f.idleUsed.process, 2), percent(idleShare), wakeUps(f.idleUsed.waits)),
         QStringLiteral("no measurable use (< 0.1 % of one core)"),
         verdict(idleShare < MeasurableCoreShare, percent(idleShare))},
    };
}

std::vector<QStringList> memoryRows(const LineRateFigures &f)
{
    return {
        {QStringLiteral("Resident memory after the transfers (VmRSS)"),
         QStringLiteral("%1 (peak %2)").arg(mb(f.residentKb), mb(f.peakResidentKb)),
         QStringLiteral("no target"),
         QStringLiteral("-")},
        {QStringLiteral("  analyser-sim process"),
         mb(f.simulatorResidentKb),
         QStringLiteral("no target"),
         QStringLiteral("-")},
    };
}

std::vector<QStringList> startupRows(const std::vector<StartupTimes> &times)
{
    std::vector<double> applicationMs;
    std::vector<double> shownMs;
    std::vector<double> formMs;
    std::vector<double> paintMs;
    for (const StartupTimes &t : times) {
        applicationMs.push_back(t.applicationReady);
        shownMs.push_back(t.windowShown);
        formMs.push_back(t.formCreated - t.applicationReady);
        paintMs.push_back(t.windowShown - t.formCreated);
    }
    const auto row = [](const QString &what, const std::vector<double> &values) {
        return QStringList{what,
                           withSpread(values,
                                      [](double v) {
                                          return QStringLiteral("%1 ms").arg(v, 0, 'f', 0);
                                      }),
                           QStringLiteral("no target"),
                           QStringLiteral("-")};
    };
    return {
        row(QStringLiteral("Start-up: process start to QApplication ready"), applicationMs),
        row(QStringLiteral("Start-up: process start to window shown (first paint)"), shownMs),
        row(QStringLiteral("  TForm1 constructed (tables built, table files read)"), formMs),
        row(QStringLiteral("  show() to first paint"), paintMs),
    };
}

void progress(const char *step)
{
    std::fprintf(stderr, "service-window-bench: %s\n", step);
}

}

int main(int argc, char **argv)
{
    const qint64 mainEntered = steadyNowNs();
    if (argc >= 2 && std::strcmp(argv[1], StartupChildArgument) == 0)
        return runStartupChild(argc, argv, mainEntered);

    // The figures are for the window without a display; the start-up children inherit it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchRun run(argc, argv);
    QApplication app(argc, argv);
    try {
        const ServiceFolders folders;
        folders.putMarker();
        folders.writeTableFiles(sampleTables());

        progress("start-up");
        const std::vector<StartupTimes> startup =
            measureStartup(QCoreApplication::applicationFilePath(),
                           folders.programFolder(),
                           folders.workFolder(),
                           run.rounds(StartupRuns));

        progress("Write commands at the line rate");
        const LineRateFigures lineRate = measureAtLineRate(run, folders);

        progress("exchanges at full speed");
        const ExchangeCosts costs = measureFullSpeedExchanges(run.rounds(FullSpeedRounds), false);

        progress("decimal texts to device words");
        const std::vector<QStringList> conversions = decimalConversionRows();

        std::vector<QStringList> rows;
        for (const auto &part : {fullSpeedRows(costs),
                                 lineRateRows(lineRate),
                                 startupRows(startup),
                                 memoryRows(lineRate),
                                 conversions})
            rows.insert(rows.end(), part.begin(), part.end());
        std::printf("\n");
        printMarkdownTable({QStringLiteral("Figure"),
                            QStringLiteral("Measured"),
                            QStringLiteral("Target / limit"),
                            QStringLiteral("Verdict")},
                           rows);
        std::printf(
            "\nOffscreen window; analyser-sim in a process of its own at the 9600-baud line rate.\n"
            "Full-speed exchange: best of %d rounds of %d writes. Medians of %d Write commands, %d "
            "identity\n"
            "reads each way and %d start-ups. Processor time: user + system of this process, all "
            "threads.\n",
            run.rounds(FullSpeedRounds),
            FullSpeedExchanges,
            run.rounds(WriteRounds),
            lineRate.identityReads,
            run.rounds(StartupRuns));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "service-window-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
