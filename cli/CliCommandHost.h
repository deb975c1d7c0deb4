#pragma once

#include <QString>

#include <memory>

struct AnalyserChoice;
struct CalibrationInput;
class CliServiceUser;

// Where the commands of one analyser run: on the terminal (TerminalHost), or in a batch's
// lane (LaneControl).
class CliCommandHost
{
public:
    virtual ~CliCommandHost() = default;

    // The user of the service commands there; confirmed: --yes was given.
    virtual std::unique_ptr<CliServiceUser> user(const AnalyserChoice &analyser,
                                                 const CalibrationInput &input, bool confirmed) = 0;
    // The file is this analyser's to write; false when another analyser of the batch has it.
    virtual bool reserveFile(const QString &path) = 0;
};
