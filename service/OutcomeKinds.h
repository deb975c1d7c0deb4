#pragma once

#include "CommandOutcome.h"
#include "ExitStatus.h"

#include <QList>
#include <QString>

// What each kind of end is called where it is kept or acted on: its name in the service
// journal, and viron7-cli's exit status for it. One row a kind, in OutcomeKinds.cpp.
struct OutcomeKindRow
{
    OutcomeKind kind;
    // The journal's word: a file format, so never changed once written.
    const char *journalName;
    ExitStatus exitStatus;
};

// Every kind, in the order of OutcomeKind.
const QList<OutcomeKindRow> &OutcomeKindRows();

// The journal's word for how a command ended: "done", "stopped", "writeFailed"...
QString JournalOutcomeName(OutcomeKind kind);
// The kind a journal's word names; Unexpected for a word no kind has.
OutcomeKind OutcomeKindNamed(const QString &journalName);
// viron7-cli's exit status for a command that ended so.
ExitStatus exitStatusOf(OutcomeKind kind);
