#pragma once

#include "AnalyserSimulator.h"

#include <QTemporaryDir>

// For tests: a simulated analyser on a pseudo-terminal of its own, reached through a
// symlink in a private folder, so that the path stays valid across hang-ups and tests
// running side by side never share a port.
struct SimulatedLine
{
    explicit SimulatedLine(AnalyserSimulator::Speed speed = AnalyserSimulator::Speed::Full,
                           quint16 device = 1)
        : sim(options(dir, speed, device))
    {
    }

    QString path() const { return sim.path(); }
    // A port name that exists nowhere.
    QString missingPath() const { return dir.filePath(QStringLiteral("no-such-port")); }

    QTemporaryDir dir;
    AnalyserSimulator sim;

private:
    static AnalyserSimulator::Options options(const QTemporaryDir &dir,
                                              AnalyserSimulator::Speed speed, quint16 device)
    {
        AnalyserSimulator::Options o;
        o.deviceNumber = device;
        o.speed = speed;
        o.linkPath = dir.filePath(QStringLiteral("analyser"));
        return o;
    }
};

// What a test drives: this simulator here, the rig's simulator in the Windows build.
using LineSimulator = AnalyserSimulator;

// The bytes of the frames in a simulator's log, one after another.
inline QByteArray loggedBytes(const std::vector<AnalyserSimulator::ReceivedFrame> &frames)
{
    QByteArray all;
    for (const auto &frame : frames)
        all += frame.bytes;
    return all;
}
