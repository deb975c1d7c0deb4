#pragma once

#include "CommandLine.h"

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
    int (CliCommands::*run)() = nullptr;
    // What it needs beyond what the table says, once read; empty when nothing is missing.
    QString (*missing)(const CliRequest &request) = nullptr;
};

// Every command, in the order the help lists them.
const QList<CliCommandSpec> &CliCommandTable();
// The command of that name; nullptr when there is none.
const CliCommandSpec *FindCliCommand(const QString &name);

// The options the commands share or take, by which the command line is read.
namespace CliOptions {
const QCommandLineOption &port();
const QCommandLineOption &device();
const QCommandLineOption &json();
const QCommandLineOption &yes();
const QCommandLineOption &help();
const QCommandLineOption &version();
const QCommandLineOption &backupOutput();
const QCommandLineOption &tablesOutput();
const QCommandLineOption &tables();
const QCommandLineOption &verifyAfter();
const QCommandLineOption &otherAnalyser();
const QCommandLineOption &force();
const QCommandLineOption &decimalSeparator();
}
