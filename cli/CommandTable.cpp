#include "CommandTable.h"

#include "AnalyserFileName.h"
#include "CliCommands.h"
#include "UserTexts.h"

#include <QFileInfo>

const CliOptionSet &CliOptions()
{
    static const CliOptionSet options;
    return options;
}

namespace {

// A batch's backups each go to a file of their own.
QString backupWithoutFile(const CliRequest &request)
{
    using namespace AnalyserFileName;
    const QString &pattern = request.outputPath;
    if (pattern.isEmpty())
        return UserTexts::cliNoOutputFile();
    // The folder is checked before the identity is read.
    if (QFileInfo(pattern).path().contains(IdentityField))
        return UserTexts::cliIdentityInFolder(pattern);
    // Equal identities are found as they are read.
    if (pattern.contains(IdentityField))
        return {};
    const QString shared = sharedName(pattern, request.ports, request.devices);
    return shared.isEmpty() ? QString() : UserTexts::cliPatternNotDistinct(pattern, shared);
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
    const CliOptionSet &options = CliOptions();
    using File = CliCommandSpec::BackupFile;
    static const QList<CliCommandSpec> table{
        {QStringLiteral("ports"),
         UserTexts::cliPortsDescription(),
         {},
         File::None,
         false,
         false,
         false,
         &CliCommands::ports},
        {QStringLiteral("version"),
         UserTexts::cliVersionDescription(),
         {},
         File::None,
         true,
         false,
         false,
         &CliCommands::version},
        {QStringLiteral("backup"),
         UserTexts::cliBackupDescription(),
         {options.backupOutput, options.force},
         File::None,
         true,
         false,
         true,
         &CliCommands::backup,
         backupWithoutFile},
        {QStringLiteral("decode"),
         UserTexts::cliDecodeDescription(),
         {options.tablesOutput, options.force, options.decimalSeparator},
         File::Required,
         false,
         false,
         false,
         &CliCommands::decode,
         decodeWithoutFolder},
        {QStringLiteral("write"),
         UserTexts::cliWriteDescription(),
         {options.tables, options.decimalSeparator, options.verifyAfter},
         File::None,
         true,
         true,
         true,
         &CliCommands::write},
        {QStringLiteral("erase"),
         UserTexts::cliEraseDescription(),
         {options.verifyAfter},
         File::None,
         true,
         true,
         true,
         &CliCommands::erase},
        {QStringLiteral("verify"),
         UserTexts::cliVerifyDescription(),
         {options.tables, options.decimalSeparator},
         File::Optional,
         true,
         false,
         true,
         &CliCommands::verify,
         verifyWithoutOneSource},
        {QStringLiteral("restore"),
         UserTexts::cliRestoreDescription(),
         {options.verifyAfter, options.otherAnalyser},
         File::Required,
         true,
         true,
         true,
         &CliCommands::restore},
        {QStringLiteral("journal"),
         UserTexts::cliJournalDescription(),
         {options.deviceFilter,
          options.portFilter,
          options.userFilter,
          options.computerFilter,
          options.identity,
          options.since,
          options.csv,
          options.force},
         File::None,
         false,
         false,
         false,
         &CliCommands::journal},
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
