#include "CommandTable.h"

#include "CliCommands.h"
#include "UserTexts.h"

namespace CliOptions {

const QCommandLineOption &port()
{
    static const QCommandLineOption option({QStringLiteral("p"), QStringLiteral("port")},
                                           UserTexts::cliPortOption(),
                                           UserTexts::cliPortValue());
    return option;
}

const QCommandLineOption &device()
{
    static const QCommandLineOption option({QStringLiteral("d"), QStringLiteral("device")},
                                           UserTexts::cliDeviceOption(),
                                           UserTexts::cliDeviceValue(),
                                           QStringLiteral("1"));
    return option;
}

const QCommandLineOption &json()
{
    static const QCommandLineOption option(QStringLiteral("json"), UserTexts::cliJsonOption());
    return option;
}

const QCommandLineOption &yes()
{
    static const QCommandLineOption option({QStringLiteral("y"), QStringLiteral("yes")},
                                           UserTexts::cliYesOption());
    return option;
}

const QCommandLineOption &help()
{
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           UserTexts::cliHelpOption());
    return option;
}

const QCommandLineOption &version()
{
    static const QCommandLineOption option(QStringLiteral("version"),
                                           UserTexts::cliVersionOption());
    return option;
}

const QCommandLineOption &backupOutput()
{
    static const QCommandLineOption option(QStringLiteral("o"),
                                           UserTexts::cliBackupFile(),
                                           UserTexts::cliFileValue());
    return option;
}

const QCommandLineOption &tablesOutput()
{
    static const QCommandLineOption option(QStringLiteral("o"),
                                           UserTexts::cliOutputFolderOption(),
                                           UserTexts::cliFolderValue());
    return option;
}

const QCommandLineOption &tables()
{
    static const QCommandLineOption option(QStringLiteral("tables"),
                                           UserTexts::cliTablesOption(),
                                           UserTexts::cliFolderValue(),
                                           QStringLiteral("."));
    return option;
}

const QCommandLineOption &verifyAfter()
{
    static const QCommandLineOption option(QStringLiteral("verify"),
                                           UserTexts::cliVerifyAfterOption());
    return option;
}

const QCommandLineOption &otherAnalyser()
{
    static const QCommandLineOption option(QStringLiteral("other-analyser"),
                                           UserTexts::cliOtherAnalyserOption());
    return option;
}

const QCommandLineOption &force()
{
    static const QCommandLineOption option(QStringLiteral("force"), UserTexts::cliForceOption());
    return option;
}

const QCommandLineOption &decimalSeparator()
{
    static const QCommandLineOption option(QStringLiteral("decimal-separator"),
                                           UserTexts::cliSeparatorOption(),
                                           UserTexts::cliSeparatorValue());
    return option;
}

}

namespace {

QString backupWithoutFile(const CliRequest &request)
{
    return request.outputPath.isEmpty() ? UserTexts::cliNoOutputFile() : QString();
}

QString decodeWithoutFolder(const CliRequest &request)
{
    return request.outputPath.isEmpty() ? UserTexts::cliNoOutputFolder() : QString();
}

// verify compares with a backup or with tables, one of them.
QString verifyWithoutOneSource(const CliRequest &request)
{
    return request.verifyTables == !request.inputPath.isEmpty() ? UserTexts::cliNoVerifySource()
                                                                : QString();
}

}

const QList<CliCommandSpec> &CliCommandTable()
{
    using namespace CliOptions;
    using File = CliCommandSpec::BackupFile;
    static const QList<CliCommandSpec> table{
        {QStringLiteral("ports"),
         UserTexts::cliPortsDescription(),
         {},
         File::None,
         false,
         false,
         &CliCommands::ports},
        {QStringLiteral("version"),
         UserTexts::cliVersionDescription(),
         {},
         File::None,
         true,
         false,
         &CliCommands::version},
        {QStringLiteral("backup"),
         UserTexts::cliBackupDescription(),
         {backupOutput(), force()},
         File::None,
         true,
         false,
         &CliCommands::backup,
         backupWithoutFile},
        {QStringLiteral("decode"),
         UserTexts::cliDecodeDescription(),
         {tablesOutput(), force(), decimalSeparator()},
         File::Required,
         false,
         false,
         &CliCommands::decode,
         decodeWithoutFolder},
        {QStringLiteral("write"),
         UserTexts::cliWriteDescription(),
         {tables(), decimalSeparator(), verifyAfter()},
         File::None,
         true,
         true,
         &CliCommands::write},
        {QStringLiteral("erase"),
         UserTexts::cliEraseDescription(),
         {verifyAfter()},
         File::None,
         true,
         true,
         &CliCommands::erase},
        {QStringLiteral("verify"),
         UserTexts::cliVerifyDescription(),
         {tables(), decimalSeparator()},
         File::Optional,
         true,
         false,
         &CliCommands::verify,
         verifyWithoutOneSource},
        {QStringLiteral("restore"),
         UserTexts::cliRestoreDescription(),
         {verifyAfter(), otherAnalyser()},
         File::Required,
         true,
         true,
         &CliCommands::restore},
    };
    return table;
}

const CliCommandSpec *FindCliCommand(const QString &name)
{
    for (const CliCommandSpec &command : CliCommandTable())
        if (command.name == name)
            return &command;
    return nullptr;
}
