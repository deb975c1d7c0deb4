// A line-rate Write by the Windows viron7-cli under Wine against the same Write by this
// build's own viron7-cli, on the analyser-sim program. Wine's own cost (its start, its
// serial driver's waits) is part of the Windows figure: this is what the Windows program
// costs where CI can run it, not what it costs on Windows.
// Run by scripts/bench inside the Debian 13 root that scripts/test-debian13 made, and in its
// short run (--short) by scripts/test-debian13 itself, with
//   VIRON7_WINDOWS_CLI  the installed viron7-cli.exe
//   VIRON7_WINE_LINES   the folder whose com5 the Wine prefix maps to COM5
//   VIRON7_WINE_SHIM    the test rig's modem-line library
// and WINEPREFIX set.
#include "BenchSupport.h"
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

constexpr int FullRounds = 3;

QString variable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set: run it through scripts/bench");
    return value;
}

QStringList writeArguments(const QString &port)
{
    return {QStringLiteral("write"),
            QStringLiteral("-p"),
            port,
            QStringLiteral("--yes"),
            QStringLiteral("--tables"),
            QStringLiteral(DEMO_TABLES)};
}

}

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    const int rounds = run.rounds(FullRounds);
    QCoreApplication app(argc, argv);
    try {
        const QString link = QDir(variable("VIRON7_WINE_LINES")).filePath(QStringLiteral("com5"));
        SimulatorProcess sim(QStringLiteral(ANALYSER_SIM_PROGRAM),
                             run.simulatorSpeed() + QStringList{QStringLiteral("--link"), link});
        QProcessEnvironment wine = QProcessEnvironment::systemEnvironment();
        wine.insert(QStringLiteral("LD_PRELOAD"), variable("VIRON7_WINE_SHIM"));
        wine.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        const QString windowsCli = variable("VIRON7_WINDOWS_CLI");

        std::vector<double> linux;
        std::vector<double> windows;
        for (int round = 0; round < rounds; ++round) {
            linux.push_back(programSeconds(QStringLiteral(CLI_PROGRAM), writeArguments(link)));
            windows.push_back(
                programSeconds(QStringLiteral("wine"),
                               QStringList{windowsCli} + writeArguments(QStringLiteral("COM5")),
                               wine));
        }
        for (const auto *runs : {&linux, &windows})
            for (const double s : *runs)
                if (s < 0) {
                    std::fputs("a run failed\n", stderr);
                    return 1;
                }

        const double linuxS = median(linux);
        const double windowsS = median(windows);
        printTable(QStringLiteral("A Write at line rate, Windows under Wine against Linux "
                                  "(median of %1, start to exit)")
                       .arg(rounds),
                   {{QStringLiteral("viron7-cli (Linux)"),
                     seconds(linuxS),
                     QStringLiteral("reference")},
                    {QStringLiteral("viron7-cli.exe under Wine"),
                     seconds(windowsS),
                     QStringLiteral("%1 × Linux; Wine's start and serial driver included")
                         .arg(windowsS / linuxS, 0, 'f', 3)}});
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
