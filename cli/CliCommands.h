#pragma once

#include "CliRequest.h"
#include "OutputFile.h"
#include "ResultOutput.h"
#include "ServiceCommandUser.h"
#include "ServiceJournal.h"

#include <optional>

class CliCommandHost;
class CliCommandRecord;
class CliSession;
struct CalibrationCheck;

// The handlers of viron7-cli's commands (CliCommandTable names them). Each runs to its
// end inside a QCoreApplication and returns the program's exit status; what reaches the
// analyser is the service layer's.
class CliCommands
{
public:
    // target: the analyser of the commands that talk to one, the request's own when alone,
    // one of its ports and device numbers in a batch; host: the terminal or a batch's lane.
    CliCommands(const CliCommandRecord &command, const CliRequest &request,
                const AnalyserChoice &target, ResultOutput &output, CliCommandHost &host);

    int ports();
    int version();
    int backup();
    int decode();
    int write();
    int erase();
    int verify();
    int restore();

    int journal();

    // The record the last command left in the journal (or tried to), if it reached an
    // analyser.
    const std::optional<JournalRecord> &journaled() const { return m_journaled; }

private:
    // The tables of --tables: those the batch read, or the folder's as it is now.
    CommandOutcome readTables(CalibrationInput &input) const;
    // The file given for this analyser: {port} and {device} filled in.
    QString analyserFile(const QString &pattern) const;
    // What keeps backup from writing its file at path, or nothing: in a batch, the name is
    // then this analyser's.
    OutputFile::Problem claimBackupFile(const QString &path);
    // restore's backup named by {identity}: the analyser's identity is read first and goes
    // into path, and record is that read's; a failed read is the command's failure, its
    // exit status returned.
    std::optional<int> fillIdentity(QString &path, JournalRecord &record);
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
    void addToJournal(const JournalRecord &record, const CommandOutcome &outcome,
                      const QString &told = QString());
    // ... for a command that failed: its failure, after the record.
    int failed(const JournalRecord &record, const CommandOutcome &outcome);
    // A result's object with the journaled command's exchange times.
    QJsonObject withExchanges(QJsonObject object) const;

    const CliCommandRecord &m_command;
    const CliRequest &m_request;
    const AnalyserChoice m_target;
    ResultOutput &m_output;
    CliCommandHost &m_host;
    std::optional<JournalRecord> m_journaled;
    ServiceJournal m_journal{QStringLiteral("viron7-cli")};
};
