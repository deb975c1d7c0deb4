#pragma once

#include "ExitStatus.h"

#include <QByteArray>
#include <QString>

// A file that viron7-cli makes for the user (a backup, a CSV file of the journal): it takes
// a new name, or with --force the place of a regular file, and nothing else.
namespace OutputFile {

// What keeps a file from being written, or nothing.
struct Problem
{
    ExitStatus status = ExitStatus::Success;
    QString text;

    bool none() const { return text.isEmpty(); }
};

// One text for every name of one place: the folder as the system resolves it (links
// included) and the file's name, so that two spellings of a path compare equal.
QString placeKey(const QString &path);

// What is wrong with writing the file at path, said before anything is read: the service
// journal's own file, something that is no regular file (a folder, a device, a pipe, a
// link to nothing), a read-only file, and without force an existing file, which existsText
// then names.
Problem targetProblem(const QString &path, bool force, const QString &journalPath,
                      const QString &existsText);

// Writes the bytes whole beside the file's place, then puts them there: over a regular file
// only with force; without it a file that is there, even one that came a moment ago, stays
// as it was and existsText is the problem.
Problem save(const QString &path, const QByteArray &bytes, bool force, const QString &journalPath,
             const QString &existsText);

}
