#pragma once

#include "CommandLine.h"
#include "ResultOutput.h"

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

private:
    // Runs the window's Write or Erase through the service commands.
    int runServiceCommand(bool erasing);

    const CliRequest &m_request;
    ResultOutput &m_output;
};
