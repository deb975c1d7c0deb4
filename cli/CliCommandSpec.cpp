/*
 * Collects what a command is called, takes, asks and checks, through setters that return the
 * object itself for chaining. Three of them also add options, in the order they are called.
 */
#include "CliCommandSpec.h"

#include "CliOptionSet.h"

CliCommandSpec::CliCommandSpec(const char *name, Handler run)
    : m_name(QLatin1String(name))
    , m_run(run)
{
}

CliCommandSpec &CliCommandSpec::describedAs(const QString &summary, const QString &description)
{
    m_summary = summary;
    m_description = description;
    return *this;
}

CliCommandSpec &CliCommandSpec::onAnalysers(Batch batch)
{
    // Needing a port and offering the options for it are set together, so neither can be
    // forgotten.
    m_needsPort = true;
    m_batch = batch;
    m_options.append({CliOptions().port, CliOptions().device});
    return *this;
}

CliCommandSpec &CliCommandSpec::asking(Question question)
{
    // The yes option comes with the question it answers.
    m_question = question;
    m_options.append(CliOptions().yes);
    return *this;
}

CliCommandSpec &CliCommandSpec::readingTablesFirst()
{
    m_readsTablesFirst = true;
    return *this;
}

CliCommandSpec &CliCommandSpec::withOptions(const QList<CliOption> &options)
{
    m_options.append(options);
    return *this;
}

CliCommandSpec &CliCommandSpec::withBackupFile(BackupFile file)
{
    m_backupFile = file;
    return *this;
}

CliCommandSpec &CliCommandSpec::checking(Check check)
{
    m_check = check;
    return *this;
}

QString CliCommandSpec::missing(const CliRequest &request) const
{
    // Empty text means the request is complete, as it is for a command with no check.
    return m_check ? m_check(request) : QString();
}
