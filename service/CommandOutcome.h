#pragma once

#include "TransferKind.h"

#include <QString>

#include <utility>

// How a command ended.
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
    Unexpected,        // an error nobody foresaw
};

// The end of a command: what happened, the text a user is shown for it, and how far
// the command's own transfer went (a write's bytes for the commands that write, the
// read's for those that read).
struct CommandOutcome
{
    CommandOutcome(OutcomeKind kind = OutcomeKind::Done, QString message = {},
                   TransferKind transfer = TransferKind::Write, int bytesDone = 0,
                   int bytesTotal = 0)
        : kind(kind)
        , message(std::move(message))
        , transfer(transfer)
        , bytesDone(bytesDone)
        , bytesTotal(bytesTotal)
    {
    }

    OutcomeKind kind = OutcomeKind::Done;
    // Empty where the window shows nothing (Done, Declined, a reply it does not
    // recognise, a stop that came before any transfer started).
    QString message;
    TransferKind transfer = TransferKind::Write;
    int bytesDone = 0;
    int bytesTotal = 0;
    // A write that failed on an exchange the analyser did not confirm: the address of
    // that byte, which the analyser may have written all the same (it writes before it
    // echoes); -1 otherwise.
    int possiblyWritten = -1;

    bool ok() const { return kind == OutcomeKind::Done; }
};
