#pragma once

#include "ResultOutput.h"

// What one analyser's command in a batch would have said, kept for the batch to report
// with the others' rather than written as it comes.
class CollectedOutput : public ResultOutput
{
public:
    CollectedOutput();

    void result(const QStringList &lines, const QJsonObject &object) override;
    void warning(const QString &text) override;
    int failure(ExitStatus status, const QString &message) override;

    const QJsonObject &object() const { return m_object; }
    // What the command alone would have printed without --json.
    const QStringList &lines() const { return m_lines; }
    const QStringList &warnings() const { return m_warnings; }
    // The failure's message; empty when the command ended well.
    const QString &error() const { return m_error; }

private:
    QJsonObject m_object;
    QStringList m_lines;
    QStringList m_warnings;
    QString m_error;
};
