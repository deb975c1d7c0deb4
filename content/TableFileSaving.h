#pragma once

#include <QByteArray>
#include <QString>

// Why a table file was not saved; the file is as it was before, except where the kind
// says otherwise.
struct TableFileSaveError
{
    enum Kind {
        None,
        // No new file could be made beside it (and the folder does not refuse new files
        // for lack of permission, or the file itself may not be written either).
        NotCreated,
        // The file is read-only.
        ReadOnly,
        // The new bytes could not be written whole, for example on a full disk.
        NotWritten,
        // The new file could not be put in the old one's place.
        NotReplaced,
        // The file was to be rewritten in place and that failed; its old bytes are back.
        NotRewritten,
        // As NotRewritten, but the old bytes could not be put back either.
        OldBytesLost,
    };

    Kind kind = None;
    // The system's own words, where it gave any.
    QString systemReason;

    bool ok() const { return kind == None; }
};

// Puts the bytes into the file. The file is written beside its place and renamed over
// it, so a failure leaves the old file whole. Only where the folder refuses a new file
// for lack of permission but the file itself may be written (locked-down service PCs) is
// the file rewritten in place: the old bytes stay until the new ones are written whole,
// and are put back if anything fails. Qt's own fallback for this exists on Unix only, and
// it truncates first; the program's users run Windows.
TableFileSaveError SaveTableFile(const QString &fileName, const QByteArray &bytes);
