#include "Unit1.h"

#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableFileFormat.h"
#include "TableFileReading.h"
#include "TableFileSaving.h"
#include "TableFiles.h"
#include "UserTexts.h"

#include <QDir>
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

// The values of the table from its file; false when there is no file of that name. The
// rows read before a failure keep their new values.
bool readTableFile(StringGrid *grid, const QString &fileName)
{
    const TableFileReading reading = ReadTableFile(fileName, dataRowCount(grid));
    if (reading.kind == TableFileReading::Missing)
        return false;
    setValues(grid, reading.values);
    if (reading.failed())
        throw TableFileError(UserTexts::tableFileNotRead(shownPath(fileName), reading));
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
    if (m_ui.Button_Save->isVisibleTo(this))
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

QStringList TForm1::tablePaths() const
{
    QStringList paths;
    for (const auto &[grid, fileName] : tableFiles())
        paths.append(QFileInfo(fileName).absoluteFilePath());
    return paths;
}

QList<std::pair<StringGrid *, QString>> TForm1::tableFiles() const
{
    return {{m_ui.Kof1Grid, CoefficientsFileName},
            {m_ui.TestGrid, ConstantsFileName},
            {m_ui.PokazGrid, DisplayFileName}};
}
