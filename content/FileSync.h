#pragma once

#include <QString>

class QFileDevice;

// Puts what a file or a folder holds on the disk, so that a power cut cannot leave a name
// on a file whose bytes never got there, nor a record naming a file that lost its name.
namespace FileSync {

// The file's bytes, Qt's own buffer first. False when they may not be on the disk; reason
// then holds the system's words, where it gave any.
bool syncFile(QFileDevice &file, QString &reason);
// The folder's names, after a file was put in place. Windows writes a move through at once
// (MOVEFILE_WRITE_THROUGH): there it has nothing to do.
void syncFolder(const QString &folder);

}
