#pragma once

#include "CliRequest.h"

#include <QString>
#include <QStringList>

class CliCommandRecord;

// Reads viron7-cli's command line: the command's name and its options, anywhere on the
// line, as the command table gives them.
class CommandLine
{
public:
    enum class Outcome {
        Run,     // command() is to be carried out with request()
        Help,    // text() is the help asked for, for standard output
        Version, // text() is the program's version, for standard output
        Error,   // text() says what is wrong with the command line
    };

    // arguments include the program's name first, as QCoreApplication::arguments() gives them.
    Outcome parse(const QStringList &arguments, const QString &defaultDecimalSeparator);

    const CliCommandRecord *command() const { return m_command; }
    const CliRequest &request() const { return m_request; }
    QString text() const { return m_text; }
    // True when --json was given, also on a failed parse.
    bool json() const { return m_request.json; }

private:
    Outcome parseCommand(const QStringList &arguments);
    Outcome fail(const QString &text);

    const CliCommandRecord *m_command = nullptr;
    CliRequest m_request;
    QString m_text;
};
