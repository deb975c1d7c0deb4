#pragma once

#include "CommandLine.h"
#include "UserTexts.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

class CliCommands;

// One command of viron7-cli: what its help says, what it takes and what runs it.
struct CliCommandSpec
{
    enum class BackupFile {
        None,
        Required,
        Optional,
    };

    QString name;
    QString description;
    // Its own options; every command also takes --json and --help.
    QList<QCommandLineOption> options;
    // The backup file given after the command's name.
    BackupFile backupFile = BackupFile::None;
    // It talks to an analyser: it takes -p (required) and -d.
    bool needsPort = false;
    // It changes the analyser's memory: it takes -y, asks first on a terminal, and
    // without one refuses unless -y was given.
    bool changesAnalyser = false;
    // It takes several ports and device numbers, and runs on each analyser as a batch.
    bool batches = false;
    int (CliCommands::*run)() = nullptr;
    // What it needs beyond what the table says, once read; empty when nothing is missing.
    QString (*missing)(const CliRequest &request) = nullptr;
};

// Every command, in the order the help lists them.
const QList<CliCommandSpec> &CliCommandTable();
// The command of that name; nullptr when there is none.
const CliCommandSpec *FindCliCommand(const QString &name);

// The options the commands share or take, by which the command line is read.
struct CliOptionSet
{
    QCommandLineOption port{{QStringLiteral("p"), QStringLiteral("port")},
                            UserTexts::cliPortOption(),
                            UserTexts::cliPortValue()};
    QCommandLineOption device{{QStringLiteral("d"), QStringLiteral("device")},
                              UserTexts::cliDeviceOption(),
                              UserTexts::cliDeviceValue(),
                              QStringLiteral("1")};
    QCommandLineOption json{QStringLiteral("json"), UserTexts::cliJsonOption()};
    QCommandLineOption yes{{QStringLiteral("y"), QStringLiteral("yes")}, UserTexts::cliYesOption()};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            UserTexts::cliHelpOption()};
    QCommandLineOption version{QStringLiteral("version"), UserTexts::cliVersionOption()};
    QCommandLineOption backupOutput{QStringLiteral("o"),
                                    UserTexts::cliBackupFile(),
                                    UserTexts::cliFileValue()};
    QCommandLineOption tablesOutput{QStringLiteral("o"),
                                    UserTexts::cliOutputFolderOption(),
                                    UserTexts::cliFolderValue()};
    QCommandLineOption tables{QStringLiteral("tables"),
                              UserTexts::cliTablesOption(),
                              UserTexts::cliFolderValue(),
                              QStringLiteral(".")};
    QCommandLineOption verifyAfter{QStringLiteral("verify"), UserTexts::cliVerifyAfterOption()};
    QCommandLineOption otherAnalyser{QStringLiteral("other-analyser"),
                                     UserTexts::cliOtherAnalyserOption()};
    QCommandLineOption force{QStringLiteral("force"), UserTexts::cliForceOption()};
    QCommandLineOption decimalSeparator{QStringLiteral("decimal-separator"),
                                        UserTexts::cliSeparatorOption(),
                                        UserTexts::cliSeparatorValue()};
    // journal's filters and its CSV file.
    QCommandLineOption deviceFilter{{QStringLiteral("d"), QStringLiteral("device")},
                                    UserTexts::cliJournalDeviceOption(),
                                    UserTexts::cliDeviceValue()};
    QCommandLineOption portFilter{{QStringLiteral("p"), QStringLiteral("port")},
                                  UserTexts::cliJournalPortOption(),
                                  UserTexts::cliPortValue()};
    QCommandLineOption userFilter{QStringLiteral("user"),
                                  UserTexts::cliJournalUserOption(),
                                  UserTexts::cliUserValue()};
    QCommandLineOption computerFilter{QStringLiteral("computer"),
                                      UserTexts::cliJournalComputerOption(),
                                      UserTexts::cliUserValue()};
    QCommandLineOption identity{QStringLiteral("identity"),
                                UserTexts::cliJournalIdentityOption(),
                                UserTexts::cliHexValue()};
    QCommandLineOption since{QStringLiteral("since"),
                             UserTexts::cliJournalSinceOption(),
                             UserTexts::cliDateValue()};
    QCommandLineOption csv{QStringLiteral("csv"),
                           UserTexts::cliJournalCsvOption(),
                           UserTexts::cliFileValue()};
};

const CliOptionSet &CliOptions();
