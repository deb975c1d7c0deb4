/*
 * Keeps a command's result, warnings and failure message in memory; a second result or failure
 * replaces the first, while warnings accumulate in order.
 */
#include "CollectedOutput.h"

CollectedOutput::CollectedOutput()
    : ResultOutput(false, nullptr, nullptr)
{
}

void CollectedOutput::result(const QStringList &lines, const QJsonObject &object)
{
    m_lines = lines;
    m_object = object;
}

void CollectedOutput::warning(const QString &text)
{
    m_warnings.append(text);
}

int CollectedOutput::failure(ExitStatus status, const QString &message)
{
    m_error = message;
    return exitCode(status);
}
