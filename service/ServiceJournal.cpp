#include "ServiceJournal.h"

#include "UserTexts.h"

#include <QDateTime>
#include <QDir>
#include <QJsonObject>

ServiceJournal::ServiceJournal(const QString &program, const QString &path)
    : m_program(program)
    , m_file(path)
    , m_account(AccountNames::current())
{
}

QString ServiceJournal::add(const JournalRecord &record)
{
    if (!record.reachedAnalyser)
        return {};
    QJsonObject line = record.toJson(QDateTime::currentDateTime(), m_program);
    line.insert(QStringLiteral("user"), m_account.user);
    line.insert(QStringLiteral("computer"), m_account.computer);
    if (m_file.append(line))
        return {};
    return UserTexts::journalNotWritten(QDir::toNativeSeparators(m_file.path()), m_file.error());
}
