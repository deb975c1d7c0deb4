#include "ServiceJournal.h"

#include "UserTexts.h"

#include <QDateTime>
#include <QDir>

ServiceJournal::ServiceJournal(const QString &program, const QString &path)
    : m_program(program)
    , m_file(path)
{
}

QString ServiceJournal::add(const JournalRecord &record)
{
    if (!record.reachedAnalyser)
        return {};
    if (m_file.append(record.toJson(QDateTime::currentDateTime(), m_program)))
        return {};
    return UserTexts::journalNotWritten(QDir::toNativeSeparators(m_file.path()), m_file.error());
}
