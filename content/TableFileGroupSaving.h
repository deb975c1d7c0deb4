#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Why a group of table files was not saved; the folder is as it was before.
struct TableFileGroupError
{
    enum Kind {
        None,
        // A new file could not be written whole beside its place (a full disk, no access).
        NotWritten,
        // The new files could not all be put in place; the old ones are back.
        NotPlaced,
        // The files could not all be put in place, and an old file could not be put back:
        // it lies beside its place under the name in backupName.
        OldFileAside,
        // Stopped before anything was put in place.
        Stopped,
        // A file is at its place already and was not to be replaced (it may have come
        // while the group was written).
        Exists,
        // Something is at its place that is no table file to replace: a folder, a device,
        // a read-only file.
        NotReplaceable,
    };

    Kind kind = None;
    // The file concerned, in the folder.
    QString fileName;
    QString backupName;
    // The system's own words, where it gave any.
    QString systemReason;

    bool ok() const { return kind == None; }
};

// What becomes of a file already at a new file's place.
enum class ExistingTableFile {
    Kept,
    Replaced,
};

// Puts several files into a folder as one: every file is first written whole beside its
// place, and only then are they all put in place, each old file of the same name moved
// aside and put back if any of them fails. So the folder holds either all the old files
// or all the new ones, never a mix of two calibrations. Where existing files are kept, any
// file at a place, even one that came a moment ago, fails the group; where they are
// replaced, only writable regular files are, and a link to one stays a link, the file it
// leads to taking the new bytes. stopRequested is asked before
// anything is put in place; once placing has begun, it goes to the end.
TableFileGroupError SaveTableFileGroup(const QString &folder,
                                       const QList<QPair<QString, QByteArray>> &files,
                                       ExistingTableFile existing,
                                       const std::function<bool()> &stopRequested);
