// viron7-cli's backup and verify against the analyser-sim program at the real line rate,
// each as a user runs it (the process's start included), against the wire time and
// against a bare serial loop over the same exchanges; and its write behind a simulated USB
// adapter whose latency timer holds each reply until its next tick. Run it on an otherwise
// idle machine.
#include "BareSerialLoop.h"
#include "BenchSupport.h"
#include "DeviceFrames.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

constexpr int FullRounds = 3;
// What our side may add over the bare loop, as a share of the wire time.
constexpr double MaxAddedToWireTime = 0.01;

double cliSeconds(const QStringList &arguments)
{
    return programSeconds(QStringLiteral(CLI_PROGRAM), arguments);
}

// A Write of the demonstration tables, start to exit, against a simulator that hands its
// replies on at the ticks of a latency timer of tickMs (0: at once), their bytes gapMs
// apart: the median of rounds.
double writeSecondsBehindAdapter(const BenchRun &run, int tickMs, int gapMs, int rounds)
{
    SimulatorProcess sim(QStringLiteral(ANALYSER_SIM_PROGRAM),
                         run.simulatorSpeed()
                             + QStringList{QStringLiteral("--latency-timer"),
                                           QString::number(tickMs),
                                           QStringLiteral("--byte-gap"),
                                           QString::number(gapMs)});
    std::vector<double> runs;
    for (int round = 0; round < rounds; ++round) {
        runs.push_back(cliSeconds({QStringLiteral("write"),
                                   QStringLiteral("-p"),
                                   sim.path(),
                                   QStringLiteral("--tables"),
                                   QStringLiteral(DEMO_TABLES),
                                   QStringLiteral("--decimal-separator"),
                                   QStringLiteral("."),
                                   QStringLiteral("--yes")}));
        if (runs.back() < 0)
            throw std::runtime_error("a write failed");
    }
    return median(runs);
}

void printAdapterTable(const BenchRun &run, int rounds)
{
    const double wireS = wireSeconds(serviceWriteExchanges());
    const auto row = [&](const QString &what, int tickMs, int gapMs = 0) {
        const double s = writeSecondsBehindAdapter(run, tickMs, gapMs, rounds);
        return BenchRow{what,
                        seconds(s),
                        QStringLiteral("%1 x the wire time").arg(s / wireS, 0, 'f', 2)};
    };
    printTable(QStringLiteral("viron7-cli write at line rate behind a USB adapter's latency timer "
                              "(median of %1, start to exit)")
                   .arg(rounds),
               {{QStringLiteral("wire time"), seconds(wireS), QStringLiteral("347 exchanges")},
                row(QStringLiteral("replies at once (a pseudo-terminal)"), 0),
                row(QStringLiteral("replies at a 1 ms tick (low latency)"), 1),
                row(QStringLiteral("replies at a 16 ms tick (FTDI's default)"), 16),
                // A reply that is not whole within the 1.2 ms a tick leaves over the wire
                // time waits for the next one, as on a real adapter its USB trip makes it.
                row(QStringLiteral("  ... the reply's two bytes 4 ms apart"), 16, 4)});
}

}

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    const int rounds = run.rounds(FullRounds);
    QCoreApplication app(argc, argv);
    try {
        SimulatorProcess sim(QStringLiteral(ANALYSER_SIM_PROGRAM), run.simulatorSpeed());
        QTemporaryDir dir;
        const std::vector<Exchange> exchanges = backupReadExchanges();
        const double wireS = wireSeconds(exchanges);

        std::vector<double> floor;
        std::vector<double> backup;
        std::vector<double> verify;
        for (int round = 0; round < rounds; ++round) {
            // A new file each round: backup never replaces one unasked.
            const QString hex = dir.filePath(QStringLiteral("backup-%1.hex").arg(round));
            floor.push_back(bareSerialLoopSeconds(sim.path(), exchanges, true));
            backup.push_back(cliSeconds({QStringLiteral("backup"),
                                         QStringLiteral("-p"),
                                         sim.path(),
                                         QStringLiteral("-o"),
                                         hex}));
            verify.push_back(
                cliSeconds({QStringLiteral("verify"), QStringLiteral("-p"), sim.path(), hex}));
        }
        for (const auto *runs : {&floor, &backup, &verify})
            for (const double s : *runs)
                if (s < 0) {
                    std::fputs("a run failed\n", stderr);
                    return 1;
                }

        const double floorS = median(floor);
        const auto row = [&](const QString &what, const std::vector<double> &runs) {
            const double over = (median(runs) - floorS) / wireS;
            return BenchRow{what,
                            seconds(median(runs)),
                            QStringLiteral("%1 of the wire time over the floor: %2 (target < 1 %)")
                                .arg(percent(over),
                                     over < MaxAddedToWireTime ? QStringLiteral("met")
                                                               : QStringLiteral("NOT MET"))};
        };
        printTable(QStringLiteral("viron7-cli at line rate (median of %1; the query and 346 reads)")
                       .arg(rounds),
                   {{QStringLiteral("wire time"),
                     seconds(wireS),
                     QStringLiteral("%1 exchanges").arg(exchanges.size())},
                    {QStringLiteral("bare QSerialPort loop (floor)"),
                     seconds(floorS),
                     QStringLiteral("reference")},
                    row(QStringLiteral("viron7-cli backup, start to exit"), backup),
                    row(QStringLiteral("viron7-cli verify FILE, start to exit"), verify)});
        printAdapterTable(run, rounds);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
