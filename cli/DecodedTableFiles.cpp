#include "DecodedTableFiles.h"

#include "UserTexts.h"
#include "TableFileFormat.h"
#include "TableFileSaving.h"

#include <QDir>

namespace {

CommandOutcome writeFile(const QString &path, const QStringList &values)
{
    const QString why = SaveTableFile(path, WriteTableLines(values));
    if (!why.isEmpty())
        return {ExitStatus::FileFailed,
                UserTexts::cliFileNotWritten().arg(QDir::toNativeSeparators(path), why)};
    return {};
}

}

CommandOutcome WriteDecodedTableFiles(const DecodedTables &tables, const QString &folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return {ExitStatus::FileFailed,
                UserTexts::cliFolderNotMade().arg(QDir::toNativeSeparators(folder))};
    for (const auto &[name, values] : {std::pair{CoefficientsFileName, tables.coefficients},
                                       std::pair{ConstantsFileName, tables.constants},
                                       std::pair{DisplayFileName, tables.display}}) {
        const CommandOutcome outcome = writeFile(dir.filePath(name), values);
        if (!outcome.ok())
            return outcome;
    }
    return {};
}
