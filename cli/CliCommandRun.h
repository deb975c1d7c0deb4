#pragma once

#include "CommandJournal.h"
#include "ServiceCommandUser.h"

class CliCommandHost;
class CliCommandRecord;
class ResultOutput;
struct CliRequest;

// One run of a viron7-cli command on one analyser: what its handler is given, and the
// journal it leaves its record in. The handlers (commands/) each take one and return the
// program's exit status; what reaches the analyser is the service layer's.
class CliCommandRun
{
public:
    // target: the analyser of the commands that talk to one, the request's own when alone,
    // one of its ports and device numbers in a batch; host: the terminal or a batch's lane.
    CliCommandRun(const CliCommandRecord &command, const CliRequest &request,
                  const AnalyserChoice &target, ResultOutput &output, CliCommandHost &host);

    CliCommandRun(const CliCommandRun &) = delete;
    CliCommandRun &operator=(const CliCommandRun &) = delete;

    // Runs the record's handler.
    int run();

    const CliCommandRecord &command() const { return m_command; }
    const CliRequest &request() const { return m_request; }
    const AnalyserChoice &target() const { return m_target; }
    ResultOutput &output() { return m_output; }
    CliCommandHost &host() { return m_host; }
    CommandJournal &journal() { return m_journal; }

    // The file given for this analyser: {port} and {device} filled in.
    QString analyserFile(const QString &pattern) const;
    // The tables of --tables: those the batch read, or the folder's as it is now.
    CommandOutcome readTables(CalibrationInput &input) const;

private:
    const CliCommandRecord &m_command;
    const CliRequest &m_request;
    const AnalyserChoice m_target;
    ResultOutput &m_output;
    CliCommandHost &m_host;
    CommandJournal m_journal;
};
