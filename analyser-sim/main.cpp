// analyser-sim: a simulated analyser on a pseudo-terminal, for trying the service tool
// without an instrument. Prints the port path to use, then answers until SIGINT/SIGTERM.
#include "AnalyserSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <map>
#include <pthread.h>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "analyser-sim: %s\n", qPrintable(message));
    return 2;
}

bool parseNumber(const QString &text, int max, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 0);
    return ok && value >= 0 && value <= max;
}

}

int main(int argc, char **argv)
{
    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated analyser on a pseudo-terminal. Prints the port path to use on stdout and "
        "answers until interrupted. Frames received are logged on stderr."));
    parser.addHelpOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"),
                                          QStringLiteral("Device number (0-65535), default 1."),
                                          QStringLiteral("N"),
                                          QStringLiteral("1"));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Version byte (0-255), default 65."),
                                           QStringLiteral("V"),
                                           QStringLiteral("65"));
    const QCommandLineOption lineRateOption(
        QStringLiteral("line-rate"),
        QStringLiteral("Answer at the pace of the 9600-baud line instead of at once."));
    const QCommandLineOption
        linkOption(QStringLiteral("link"),
                   QStringLiteral("Make a symlink to the pseudo-terminal at PATH and print that."),
                   QStringLiteral("PATH"));
    const QCommandLineOption
        memoryOption(QStringLiteral("memory-file"),
                     QStringLiteral("Load the memory from FILE (raw bytes from address 0)."),
                     QStringLiteral("FILE"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral(
            "Inject a fault: silent, wrong-echo, short-reply, corrupt-echo, extra-byte, hang-up."),
        QStringLiteral("KIND"));
    const QCommandLineOption faultAfterOption(
        QStringLiteral("fault-after"),
        QStringLiteral("Answer N exchanges normally before the fault applies, default 0."),
        QStringLiteral("N"),
        QStringLiteral("0"));
    parser.addOptions({deviceOption,
                       versionOption,
                       lineRateOption,
                       linkOption,
                       memoryOption,
                       faultOption,
                       faultAfterOption});
    parser.process(app);

    AnalyserSimulator::Options options;
    int number = 0;
    if (!parseNumber(parser.value(deviceOption), 65535, number))
        return fail(QStringLiteral("bad device number"));
    options.deviceNumber = quint16(number);
    if (!parseNumber(parser.value(versionOption), 255, number))
        return fail(QStringLiteral("bad version"));
    options.version = quint8(number);
    options.speed = parser.isSet(lineRateOption) ? AnalyserSimulator::Speed::LineRate
                                                 : AnalyserSimulator::Speed::Full;
    options.linkPath = parser.value(linkOption);

    const std::map<QString, AnalyserSimulator::Fault> faults = {
        {QStringLiteral("silent"), AnalyserSimulator::Fault::Silent},
        {QStringLiteral("wrong-echo"), AnalyserSimulator::Fault::WrongQueryEcho},
        {QStringLiteral("short-reply"), AnalyserSimulator::Fault::ShortReply},
        {QStringLiteral("corrupt-echo"), AnalyserSimulator::Fault::CorruptWriteEcho},
        {QStringLiteral("extra-byte"), AnalyserSimulator::Fault::ExtraReplyByte},
        {QStringLiteral("hang-up"), AnalyserSimulator::Fault::HangUp},
    };
    AnalyserSimulator::Fault fault = AnalyserSimulator::Fault::None;
    if (parser.isSet(faultOption)) {
        const auto found = faults.find(parser.value(faultOption));
        if (found == faults.end())
            return fail(QStringLiteral("unknown fault ") + parser.value(faultOption));
        fault = found->second;
    }
    int faultAfter = 0;
    if (!parseNumber(parser.value(faultAfterOption), INT_MAX, faultAfter))
        return fail(QStringLiteral("bad --fault-after"));

    QByteArray memory;
    if (parser.isSet(memoryOption)) {
        QFile file(parser.value(memoryOption));
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
        memory = file.read(AnalyserSimulator::MemorySize);
    }

    try {
        AnalyserSimulator simulator(options);
        simulator.setMemory(0, memory);
        simulator.setFault(fault, faultAfter);
        // Frames go to stderr; the in-memory log is not needed here and would only grow.
        simulator.setFrameObserver([&simulator](const AnalyserSimulator::ReceivedFrame &frame) {
            std::fprintf(stderr,
                         "%s %s\n",
                         frame.answered ? "answered" : "silent  ",
                         frame.bytes.toHex(' ').constData());
            simulator.clearFrames();
        });
        std::printf("%s\n", qPrintable(simulator.path()));
        std::fflush(stdout);

        int signal = 0;
        sigwait(&stopSignals, &signal);
        simulator.stop();
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
