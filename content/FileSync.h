#pragma once

#include <QString>

class QFileDevice;

// Puts what a file holds on the disk, so that a power cut cannot leave a name on a file
// whose bytes never got there.
namespace FileSync {

// The file's bytes, Qt's own buffer first. False when they may not be on the disk; reason
// then holds the system's words, where it gave any.
bool syncFile(QFileDevice &file, QString &reason);

}
