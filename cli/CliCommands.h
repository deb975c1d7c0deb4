#pragma once

#include "CommandLine.h"
#include "ResultOutput.h"

struct AnalyserChoice;
class CliSession;
struct CalibrationCheck;

// The handlers of viron7-cli's commands (CliCommandTable names them). Each runs to its
// end inside a QCoreApplication and returns the program's exit status; what reaches the
// analyser is the service layer's.
class CliCommands
{
public:
    CliCommands(const CliRequest &request, ResultOutput &output);

    int ports();
    int version();
    int backup();
    int decode();
    int write();
    int erase();
    int verify();
    int restore();

private:
    AnalyserChoice analyser() const;
    // After a write: --verify reads it back and compares, or the write's result is given.
    int writeEnded(CliSession &session, int bytes);
    // The comparison's lines and object; the exit status tells match or mismatch.
    int reportCheck(const CalibrationCheck &check, bool againstTables);

    const CliRequest &m_request;
    ResultOutput &m_output;
};
