#pragma once

#include <QString>
#include <QStringList>

// What the user asked for, as the command line gives it.
struct CliRequest
{
    QString command;
    QString port;
    quint16 deviceNumber = 1;
    bool json = false;
    bool yes = false;
    QString outputPath;
    QString inputPath;
    QString decimalSeparator;
    QString tablesFolder;
    // verify: against the tables in tablesFolder rather than the backup inputPath.
    bool verifyTables = false;
    // write, erase: read back what was written and compare.
    bool verifyAfter = false;
    // restore: into an analyser of another identity, which goes into the block.
    bool otherAnalyser = false;
    // backup, decode: replace files that are there already.
    bool force = false;
};

// Reads viron7-cli's command line: the common options -p/--port, -d/--device, --json and
// -y/--yes, anywhere on the line, and the sub-command with its own options.
class CommandLine
{
public:
    enum class Outcome {
        Run,     // request() is to be carried out
        Help,    // text() is the help asked for, for standard output
        Version, // text() is the program's version, for standard output
        Error,   // text() says what is wrong with the command line
    };

    // arguments include the program's name first, as QCoreApplication::arguments() gives them.
    Outcome parse(const QStringList &arguments, const QString &defaultDecimalSeparator);

    const CliRequest &request() const { return m_request; }
    QString text() const { return m_text; }
    // True when --json was given, also on a failed parse.
    bool json() const { return m_request.json; }

private:
    Outcome fail(const QString &text);

    CliRequest m_request;
    QString m_text;
};
