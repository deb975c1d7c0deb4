#include "Unit1.h"

#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableFileFormat.h"
#include "TableFileSaving.h"
#include "TableFiles.h"
#include "UserTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

using FileMessage = QString (*)(const QString &path, const QString &why);

TableFileError failure(FileMessage message, const QString &fileName, const QString &why)
{
    return TableFileError(message(shownPath(fileName), why));
}

QString troubleText(const ValueTrouble &trouble)
{
    return trouble.kind == ValueTrouble::LineFeed
        ? UserTexts::valueHoldsLineFeed()
        : UserTexts::valueHoldsCharacterOutsideCodePage(trouble.character);
}

void setValues(StringGrid *grid, const QStringList &rowValues)
{
    for (int row = 1; row <= rowValues.size(); ++row)
        setRowValue(grid, row, rowValues[row - 1]);
}

// The values of the table from its file; false when there is no file of that name.
bool readTableFile(StringGrid *grid, const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    // Something else under the file's name cannot be saved over either: said at once.
    if (info.isDir())
        throw failure(UserTexts::cannotOpenFile, fileName, UserTexts::folderInPlaceOfFile());
    if (!info.isFile())
        throw failure(UserTexts::cannotOpenFile, fileName, UserTexts::notARegularFile());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(UserTexts::cannotOpenFile, fileName, file.errorString());
    const int rows = dataRowCount(grid);
    // Only the lines that become rows are read, however long the file is.
    QByteArray rowLines;
    for (int wholeLines = 0; wholeLines < rows; ++wholeLines) {
        const QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError) {
            // The rows read before the failure keep their new values.
            setValues(grid, ReadTableLines(rowLines, wholeLines));
            throw failure(UserTexts::cannotReadFile, fileName, file.errorString());
        }
        if (line.isEmpty())
            break;
        rowLines += line;
    }
    setValues(grid, ReadTableLines(rowLines, rows));
    return true;
}

}

bool TForm1::LoadColumn(StringGrid *grid, const QString &fileName)
{
    // Until the file has been read whole, the table is not its content, and saving the
    // table would replace the file with less than it holds.
    m_unreadTableFiles.insert(fileName);
    const bool found = readTableFile(grid, fileName);
    m_unreadTableFiles.remove(fileName);
    return found;
}

bool TForm1::SaveColumn(StringGrid *grid, const QString &fileName)
{
    const int rows = dataRowCount(grid);
    for (int row = 1; row <= rows; ++row) {
        const ValueTrouble trouble = WhyValueIsUnwritable(rowValue(grid, row));
        if (!trouble.writable())
            throw failure(UserTexts::fileNotSaved,
                          fileName,
                          UserTexts::unwritableValue(row,
                                                     rowName(grid, row),
                                                     troubleText(trouble)));
    }
    const TableFileSaveError saved = SaveTableFile(fileName, WriteTableLines(values(grid)));
    if (!saved.ok())
        throw failure(UserTexts::cannotWriteFile, fileName, UserTexts::tableFileSaveError(saved));
    return true;
}

void TForm1::loadTableFiles()
{
    // Each file on its own: one that cannot be read keeps neither the others from loading
    // nor their tables from being saved.
    QStringList failures;
    for (const auto &[grid, fileName] : tableFiles()) {
        try {
            LoadColumn(grid, fileName);
        } catch (const TableFileError &error) {
            failures.append(error.message());
        }
    }
    if (failures.isEmpty())
        return;
    if (Button_Save->isVisibleTo(this))
        failures.append(UserTexts::unreadFilesNotOverwritten());
    ShowError(failures.join(QStringLiteral("\n\n")));
}

void TForm1::Button_SaveClick()
{
    if (!m_serviceView)
        return;
    QStringList problems;
    try {
        for (const auto &[grid, fileName] : tableFiles()) {
            if (m_unreadTableFiles.contains(fileName))
                problems.append(
                    failure(UserTexts::fileNotSaved, fileName, UserTexts::fileUnreadAtStartUp())
                        .message());
            else
                SaveColumn(grid, fileName);
        }
    } catch (const std::exception &error) {
        problems.append(UserTexts::messageFor(error));
    }
    if (!problems.isEmpty())
        ShowError(problems.join(QStringLiteral("\n\n")));
}

QStringList TForm1::unreadTableFiles() const
{
    QStringList paths;
    for (const auto &[grid, fileName] : tableFiles()) {
        if (m_unreadTableFiles.contains(fileName))
            paths.append(shownPath(fileName));
    }
    return paths;
}

QList<std::pair<StringGrid *, QString>> TForm1::tableFiles() const
{
    return {{Kof1Grid, CoefficientsFileName},
            {TestGrid, ConstantsFileName},
            {PokazGrid, DisplayFileName}};
}
