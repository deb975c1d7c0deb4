#pragma once

#include "CommandOutcome.h"
#include "ServiceJournal.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class ResultOutput;

// viron7-cli's side of the service journal for one command: the record of a command that
// talked to the analyser goes in before its end is told, and is kept for the batch's report.
class CommandJournal
{
public:
    explicit CommandJournal(ResultOutput &output);

    // The record, into the journal before the command's end is told; outcome as the user is
    // told it. A journal that cannot take it is said on standard error and changes nothing
    // else. told: what the user is told, where it is not the outcome's own words.
    void add(const JournalRecord &record, const CommandOutcome &outcome,
             const QString &told = QString());
    // ... for a command that failed: its failure, after the record; its exit status.
    int failed(const JournalRecord &record, const CommandOutcome &outcome);
    // A result's object with the journaled command's exchange times.
    QJsonObject withExchanges(QJsonObject object) const;

    // The record the command left in the journal (or tried to), if it reached an analyser.
    const std::optional<JournalRecord> &journaled() const { return m_journaled; }
    QString path() const { return m_journal.path(); }

    // The record with the backup file the command took.
    static JournalRecord withBackup(JournalRecord record, const QString &backupPath);

private:
    ResultOutput &m_output;
    std::optional<JournalRecord> m_journaled;
    ServiceJournal m_journal{QStringLiteral("viron7-cli")};
};
