#pragma once

#include "CommandLine.h"
#include "DeviceImage.h"
#include "ResultOutput.h"

#include <QSet>

class AnalyserSession;

// The sub-commands of viron7-cli. Each runs to its end inside a QCoreApplication and
// returns the program's exit status.
class CliCommands
{
public:
    CliCommands(const CliRequest &request, ResultOutput &output);

    int run();

    int ports();
    int version();
    int backup();
    int decode();
    int write();
    int erase();
    int verify();
    int restore();

private:
    // Runs the window's Write or Erase through the service commands.
    int runServiceCommand(bool erasing);
    // Reads the ranges from the analyser and lists where the compared ones differ from
    // expected; the exit status tells match or mismatch. asTables: expected is what a Write
    // of tables sends, so the identity comes from the analyser and the date bytes are
    // reported instead of compared.
    int compareWithAnalyser(AnalyserSession &analyser, const DeviceImage &expected,
                            const RangeWords &ranges, const RangeWords &compared,
                            const QSet<quint16> &skipped, bool asTables);

    const CliRequest &m_request;
    ResultOutput &m_output;
};
