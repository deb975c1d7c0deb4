#pragma once

#include "JournalQuery.h"

#include <QString>
#include <QStringList>

#include <memory>

struct CalibrationInput;
struct CliCommandSpec;
class QCommandLineParser;

// What the user asked for, as the command line gives it.
struct CliRequest
{
    // The analyser a command talks to; in a batch, the one it is at.
    QString port;
    quint16 deviceNumber = 1;
    // Every port and device number given, in their order: more than one makes a batch.
    QStringList ports;
    QList<quint16> devices;
    bool json = false;
    bool yes = false;
    QString outputPath;
    QString inputPath;
    QString decimalSeparator;
    QString tablesFolder;
    // verify: against the tables in tablesFolder rather than the backup inputPath.
    bool verifyTables = false;
    // write, erase, restore: read back what was written and compare.
    bool verifyAfter = false;
    // restore: into an analyser of another identity, which goes into the block.
    bool otherAnalyser = false;
    // backup, decode, journal: replace files that are there already.
    bool force = false;
    // journal: which records; outputPath is the CSV file, empty for the terminal.
    JournalQuery journalQuery;
    // A batch's tables, read once before its question: every analyser gets these, whatever
    // happens to the files meanwhile. None: the command reads tablesFolder itself.
    std::shared_ptr<const CalibrationInput> tablesRead;

    bool isBatch() const { return ports.size() > 1 || devices.size() > 1; }
};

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

    const CliCommandSpec *command() const { return m_command; }
    const CliRequest &request() const { return m_request; }
    QString text() const { return m_text; }
    // True when --json was given, also on a failed parse.
    bool json() const { return m_request.json; }

private:
    Outcome parseCommand(const QStringList &arguments, const QString &defaultDecimalSeparator);
    // journal's filters and CSV file into the request; what is wrong with them, if anything.
    QString readJournalQuery(const QCommandLineParser &parser);
    Outcome fail(const QString &text);

    const CliCommandSpec *m_command = nullptr;
    CliRequest m_request;
    QString m_text;
};
