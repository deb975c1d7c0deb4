// viron7-cli's batches at the real line rate, as a user runs them (the process's start
// included): a Write on N analysers, each on a port of its own, against one analyser's
// Write; and two and four analysers on one line against the sum of their wire times. The
// processor time and peak resident memory are the viron7-cli process's own, from the
// kernel's account of it. Run it on an otherwise idle machine.
#include "BareSerialLoop.h"
#include "BenchSupport.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int FullRounds = 3;
constexpr int PortCounts[] = {1, 2, 4, 8};
constexpr int DevicesOnOneLine[] = {2, 4};
// Goals: N ports at most this much slower than one; a share of a core per analyser; one
// line's analysers within this share of the sum of their wire times.
constexpr double MaxSlowdownAtEight = 1.05;
constexpr double MaxCoreShare = 0.02;
constexpr double MaxOverWireTime = 0.02;

struct ProgramRun
{
    double seconds = 0;
    double processorSeconds = 0;
    long peakResidentKb = 0;
};

// One run of viron7-cli, its output thrown away; throws when it fails.
ProgramRun runCli(const QStringList &arguments)
{
    std::vector<QByteArray> words{QByteArray(CLI_PROGRAM)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, CLI_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("viron7-cli did not start");
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(qPrintable(
            QStringLiteral("viron7-cli %1 failed").arg(arguments.join(QLatin1Char(' ')))));
    ProgramRun run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    const auto secondsOf = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    run.processorSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    run.peakResidentKb = usage.ru_maxrss;
    return run;
}

QStringList writeArguments(const QStringList &ports, const QString &devices)
{
    return {QStringLiteral("write"),
            QStringLiteral("-p"),
            ports.join(QLatin1Char(',')),
            QStringLiteral("-d"),
            devices,
            QStringLiteral("--tables"),
            QStringLiteral(DEMO_TABLES),
            QStringLiteral("--decimal-separator"),
            QStringLiteral("."),
            QStringLiteral("--yes")};
}

// The median run of `rounds`, by time; its processor time and memory go with it.
ProgramRun medianRun(const QStringList &arguments, int rounds)
{
    std::vector<ProgramRun> runs;
    for (int round = 0; round < rounds; ++round)
        runs.push_back(runCli(arguments));
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return a.seconds < b.seconds;
    });
    return runs[runs.size() / 2];
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("NOT MET");
}

}

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    const int rounds = run.rounds(FullRounds);
    QCoreApplication app(argc, argv);
    try {
        const double writeWireS = wireSeconds(serviceWriteExchanges());
        std::vector<std::unique_ptr<SimulatorProcess>> sims;
        QStringList ports;
        for (int i = 0; i < PortCounts[std::size(PortCounts) - 1]; ++i) {
            sims.push_back(std::make_unique<SimulatorProcess>(QStringLiteral(ANALYSER_SIM_PROGRAM),
                                                              run.simulatorSpeed()));
            ports.append(sims.back()->path());
        }

        std::vector<BenchRow> rows{
            {QStringLiteral("wire time of one Write"),
             seconds(writeWireS),
             QStringLiteral("%1 exchanges").arg(serviceWriteExchanges().size())}};
        ProgramRun one;
        for (const int n : PortCounts) {
            const ProgramRun batch =
                medianRun(writeArguments(ports.mid(0, n), QStringLiteral("1")), rounds);
            if (n == 1)
                one = batch;
            const double ratio = batch.seconds / one.seconds;
            const double coreShare = batch.processorSeconds / n / batch.seconds;
            QString note =
                QStringLiteral(
                    "%1x one analyser's; %2 of a core per analyser (goal <= 2 %: %3); peak %4 MB")
                    .arg(ratio, 0, 'f', 3)
                    .arg(percent(coreShare), verdict(coreShare <= MaxCoreShare))
                    .arg(batch.peakResidentKb / 1024.0, 0, 'f', 1);
            if (n > 1)
                note += QStringLiteral(", +%1 MB per added analyser")
                            .arg((batch.peakResidentKb - one.peakResidentKb) / 1024.0 / (n - 1),
                                 0,
                                 'f',
                                 2);
            if (n == PortCounts[std::size(PortCounts) - 1])
                note += QStringLiteral(" (goal <= %1x: %2)")
                            .arg(MaxSlowdownAtEight, 0, 'f', 2)
                            .arg(verdict(ratio <= MaxSlowdownAtEight));
            rows.push_back({QStringLiteral("%1 analyser(s), a port each").arg(n),
                            seconds(batch.seconds),
                            note});
        }
        sims.clear();

        SimulatorProcess line(QStringLiteral(ANALYSER_SIM_PROGRAM),
                              run.simulatorSpeed()
                                  + QStringList{QStringLiteral("--device"),
                                                QStringLiteral("1,2,3,4")});
        // What the line itself gives one Write's exchanges, a bare serial loop over them,
        // measured in each round right before the batch, as the line's pace drifts.
        std::vector<double> floors;
        for (const int k : DevicesOnOneLine) {
            std::vector<double> runs;
            std::vector<double> overFloor;
            for (int round = 0; round < rounds; ++round) {
                const double floorS =
                    bareSerialLoopSeconds(line.path(), serviceWriteExchanges(), true);
                if (floorS < 0)
                    throw std::runtime_error("the bare serial loop failed");
                floors.push_back(floorS);
                runs.push_back(
                    runCli(writeArguments({line.path()}, QStringLiteral("1-%1").arg(k))).seconds);
                overFloor.push_back((runs.back() - k * floorS) / (k * writeWireS));
            }
            const double overWire = median(runs) / (k * writeWireS) - 1;
            rows.push_back(
                {QStringLiteral("%1 analysers on one line").arg(k),
                 seconds(median(runs)),
                 QStringLiteral("%1 over the sum of their wire times (goal within 2 %: %2); "
                                "over %3 bare loops: %4 of the wire time")
                     .arg(percent(overWire), verdict(overWire <= MaxOverWireTime))
                     .arg(k)
                     .arg(percent(median(overFloor)))});
        }
        rows.push_back({QStringLiteral("bare QSerialPort loop of one Write's exchanges"),
                        seconds(median(floors)),
                        QStringLiteral("%1 over the wire time: the line's own floor")
                            .arg(percent(median(floors) / writeWireS - 1))});
        printTable(
            QStringLiteral(
                "viron7-cli write on several analysers at line rate (median of %1, start to exit)")
                .arg(rounds),
            rows);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
