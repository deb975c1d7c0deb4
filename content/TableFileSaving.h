#pragma once

#include <QByteArray>
#include <QString>

// Puts the bytes into the file. The file is written beside its place and renamed over
// it, so a failure leaves the old file whole. Where the folder refuses a new file but
// the file itself may be written (locked-down service PCs), the file is rewritten in
// place instead: not atomic, but better than no save at all. Qt's own fallback for this
// exists on Unix only, and the program's users run Windows.
// Returns an empty text on success, else why the file was not written.
QString SaveTableFile(const QString &fileName, const QByteArray &bytes);
