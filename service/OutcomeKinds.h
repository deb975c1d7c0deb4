#pragma once

#include "ExitStatus.h"

#include <QString>

#include <cstddef>
#include <iterator>

// How a command ended. A new kind is its value here and its row in OutcomeKindRows below.
enum class OutcomeKind {
    Done,
    Declined,          // the user answered no: nothing was sent
    Stopped,           // the user stopped it; a transfer after the byte in progress
    PortNotOpened,     // the port is missing, busy or not allowed
    NoAnswer,          // no complete reply to the version query
    UnrecognisedReply, // a reply that does not repeat the query's header, or the version 0
    PortLibraryError,  // the serial-port library failed during the version query
    OldVersion,        // the analyser is too old for this calibration
    UnreadTableFiles,  // table files that could not be read whole at start-up
    NoTablesFolder,    // the tables folder is missing or no folder
    FileFailed,        // a file or folder could not be read or written
    BadBackupFile,     // a file that is no backup
    BadTableValue,     // a table value that cannot be encoded
    OtherAnalyser,     // a backup of another analyser, not to be restored here unasked
    ReadFailed,        // a read ended part-way: the analyser stopped answering
    WriteFailed,       // a write ended part-way
    Unexpected,        // an error nobody foresaw; stays the last
};

// What each kind of end is called where it is kept or acted on: its name in the service
// journal, and viron7-cli's exit status for it.
struct OutcomeKindRow
{
    OutcomeKind kind;
    // The journal's word: a file format, so never changed once written.
    const char *journalName;
    ExitStatus exitStatus;
};

// One row a kind, in the enum's order. The words a user is told for an end are in
// UserTexts; a kind needs its own there only when a front end's generic message will not do.
inline constexpr OutcomeKindRow OutcomeKindRows[] = {
    {OutcomeKind::Done, "done", ExitStatus::Success},
    {OutcomeKind::Declined, "declined", ExitStatus::Declined},
    {OutcomeKind::Stopped, "stopped", ExitStatus::Interrupted},
    {OutcomeKind::PortNotOpened, "portNotOpened", ExitStatus::PortNotOpened},
    {OutcomeKind::NoAnswer, "noAnswer", ExitStatus::NoAnswer},
    {OutcomeKind::UnrecognisedReply, "unrecognisedReply", ExitStatus::UnrecognisedReply},
    {OutcomeKind::PortLibraryError, "portLibraryError", ExitStatus::PortLibraryError},
    {OutcomeKind::OldVersion, "oldVersion", ExitStatus::VersionMismatch},
    {OutcomeKind::UnreadTableFiles, "unreadTableFiles", ExitStatus::FileFailed},
    {OutcomeKind::NoTablesFolder, "noTablesFolder", ExitStatus::NoTablesFolder},
    {OutcomeKind::FileFailed, "fileFailed", ExitStatus::FileFailed},
    {OutcomeKind::BadBackupFile, "badBackupFile", ExitStatus::BadBackupFile},
    {OutcomeKind::BadTableValue, "badTableValue", ExitStatus::BadTableValue},
    {OutcomeKind::OtherAnalyser, "otherAnalyser", ExitStatus::OtherAnalyser},
    {OutcomeKind::ReadFailed, "readFailed", ExitStatus::ReadFailed},
    {OutcomeKind::WriteFailed, "writeFailed", ExitStatus::WriteFailed},
    {OutcomeKind::Unexpected, "unexpected", ExitStatus::Unexpected},
};

namespace OutcomeKindsCheck {
constexpr bool rowsFollowTheEnum()
{
    if (std::size(OutcomeKindRows) != std::size_t(OutcomeKind::Unexpected) + 1)
        return false;
    for (std::size_t i = 0; i < std::size(OutcomeKindRows); ++i)
        if (OutcomeKindRows[i].kind != OutcomeKind(i))
            return false;
    return true;
}
}
// Row i is kind i: a kind without its row, or a row out of place, does not compile.
static_assert(OutcomeKindsCheck::rowsFollowTheEnum(), "one row a kind, in the enum's order");

// The journal's word for how a command ended: "done", "stopped", "writeFailed"...
QString JournalOutcomeName(OutcomeKind kind);
// The kind a journal's word names; Unexpected for a word no kind has.
OutcomeKind OutcomeKindNamed(const QString &journalName);
// viron7-cli's exit status for a command that ended so.
ExitStatus exitStatusOf(OutcomeKind kind);
