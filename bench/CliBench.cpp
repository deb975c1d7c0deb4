// viron7-cli's backup and verify against the analyser-sim program at the real line rate,
// each as a user runs it (the process's start included), against the wire time and
// against a bare serial loop over the same exchanges. Run it on an otherwise idle machine.
#include "BareSerialLoop.h"
#include "BenchSupport.h"
#include "DeviceFrames.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

constexpr int FullRounds = 3;
// What our side may add over the bare loop, as a share of the wire time.
constexpr double MaxAddedToWireTime = 0.01;

double cliSeconds(const QStringList &arguments)
{
    return programSeconds(QStringLiteral(CLI_PROGRAM), arguments);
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
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
