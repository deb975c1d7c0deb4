#pragma once

#include <QSet>
#include <QString>

#include <mutex>

// The files a batch's analysers write, each name one analyser's: two analysers of a batch
// never write one file, with --force or without. Shared by the lanes, on threads of their
// own.
class ReservedFileNames
{
public:
    // True when nothing had the file and it is now the caller's; a second call for the
    // same place, under any spelling, gets false.
    bool reserve(const QString &path);

private:
    std::mutex m_lock;
    QSet<QString> m_taken;
};
