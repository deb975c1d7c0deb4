#include "TableFolder.h"

#include "ParameterCatalogue.h"
#include "TableFileFormat.h"
#include "UserTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

CommandOutcome fileFailure(QString (*message)(const QString &, const QString &),
                           const QString &path, const QString &why)
{
    return {ExitStatus::FileFailed,
            message(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), why)};
}

CommandOutcome readTable(const QString &path, const QStringList &names, ParameterValues &table)
{
    table.names = names;
    const QFileInfo info(path);
    if (!info.exists()) {
        table.values = ReadTableLines(QByteArray(), int(names.size()));
        return {};
    }
    if (info.isDir())
        return fileFailure(UserTexts::cannotOpenFile, path, UserTexts::folderInPlaceOfFile());
    if (!info.isFile())
        return fileFailure(UserTexts::cannotOpenFile, path, UserTexts::notARegularFile());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(UserTexts::cannotOpenFile, path, file.errorString());
    // Only the lines that become rows are read, however long the file is.
    QByteArray rowLines;
    for (int row = 0; row < names.size(); ++row) {
        const QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError)
            return fileFailure(UserTexts::cannotReadFile, path, file.errorString());
        if (line.isEmpty())
            break;
        rowLines += line;
    }
    table.values = ReadTableLines(rowLines, int(names.size()));
    return {};
}

}

CommandOutcome ReadTableFolder(const QString &folder, const QString &decimalSeparator,
                               CalibrationInput &input)
{
    // A mistyped folder would read as three missing files, that is as empty tables.
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return {ExitStatus::NoTablesFolder,
                UserTexts::cliNoTablesFolder(QDir::toNativeSeparators(folder))};
    if (!folderInfo.isDir())
        return {ExitStatus::NoTablesFolder,
                UserTexts::cliTablesPathNotFolder(QDir::toNativeSeparators(folder))};
    const QDir dir(folder);
    for (const auto &[name, names, table] :
         {std::tuple{CoefficientsFileName, &coefficientNames(), &input.coefficients},
          std::tuple{ConstantsFileName, &constantNames(), &input.constants},
          std::tuple{DisplayFileName, &displayNames(), &input.display}}) {
        const CommandOutcome outcome = readTable(dir.filePath(name), *names, *table);
        if (!outcome.ok())
            return outcome;
    }
    input.decimalSeparator = decimalSeparator;
    input.today = QDate::currentDate();
    return {};
}
