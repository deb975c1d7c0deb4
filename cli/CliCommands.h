#pragma once

#include "CommandLine.h"
#include "ResultOutput.h"
#include "ServiceJournal.h"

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

    int journal();

private:
    AnalyserChoice analyser() const;
    // After a write: --verify reads it back and compares, or the write's result is given;
    // record is the write's, which the journal then keeps.
    int writeEnded(CliSession &session, int bytes, JournalRecord record);
    // The comparison's lines and object; the exit status tells match or mismatch. The
    // record is the command's, which the comparison completes.
    int reportCheck(JournalRecord record, const CalibrationCheck &check, bool againstTables);
    // The command that talked to the analyser, into the service journal before its end is
    // told; outcome as the user is told it. A journal that cannot take it is said on
    // standard error and changes nothing else. told: what the user is told, where it is not
    // the outcome's own words.
    void addToJournal(JournalRecord record, const CommandOutcome &outcome,
                      const QString &told = QString());
    // ... for a command that failed: its failure, after the record.
    int failed(const JournalRecord &record, const CommandOutcome &outcome);

    const CliRequest &m_request;
    ResultOutput &m_output;
    ServiceJournal m_journal{QStringLiteral("viron7-cli")};
};
