#include "DecodeCommand.h"

#include "CliTexts.h"
#include "BackupFile.h"
#include "BackupReading.h"
#include "CliCommandRun.h"
#include "CliRequest.h"
#include "DecodedTableFiles.h"
#include "InterruptSignal.h"
#include "ResultOutput.h"
#include "ShownPath.h"
#include "TableDecoder.h"
#include "TableFileFormat.h"

#include <QJsonArray>

int DecodeCommand(CliCommandRun &run)
{
    const CliRequest &request = run.request();
    ResultOutput &output = run.output();
    // Ctrl+C from here on is noted, not obeyed at once: the files go in whole or not at all.
    InterruptSignal interrupt;
    if (!request.force) {
        const QStringList existing = ExistingTableFiles(request.tablesOutput);
        if (!existing.isEmpty())
            return output.failure(ExitStatus::FileExists,
                                  CliTexts::cliTableFilesExist(ShownPath(request.tablesOutput),
                                                               existing));
    }
    // What the window would not save over is not replaced either.
    const QStringList kept = UnreplaceableTableFiles(request.tablesOutput);
    if (!kept.isEmpty())
        return output.failure(ExitStatus::FileFailed,
                              CliTexts::cliTableFilesNotReplaceable(ShownPath(request.tablesOutput),
                                                                    kept));
    BackupFile backup;
    const CommandOutcome read = ReadBackup(request.inputPath, backup);
    if (!read.ok())
        return output.failure(read);

    const DecodedTables tables = DecodeTables(backup.image(), request.decimalSeparator);
    const CommandOutcome written =
        WriteDecodedTableFiles(tables,
                               request.tablesOutput,
                               request.force ? ExistingTableFile::Replaced
                                             : ExistingTableFile::Kept,
                               [&interrupt] { return interrupt.raised(); });
    if (!written.ok())
        return output.failure(written);
    QStringList warnings;
    for (const DecodeWarning &warning : tables.warnings)
        warnings.append(CliTexts::decodeWarning(warning));
    for (const QString &warning : std::as_const(warnings))
        output.warning(warning);
    const QDir folder(request.tablesOutput);
    const QStringList files{folder.filePath(CoefficientsFileName),
                            folder.filePath(ConstantsFileName),
                            folder.filePath(DisplayFileName)};
    output.result({},
                  {{QStringLiteral("files"), QJsonArray::fromStringList(files)},
                   {QStringLiteral("warnings"), QJsonArray::fromStringList(warnings)}});
    return exitCode(warnings.isEmpty() ? ExitStatus::Success : ExitStatus::DecodedWithWarnings);
}
