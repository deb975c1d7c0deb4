#include "Unit1.h"

#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableFileFormat.h"
#include "TableFiles.h"
#include "UserTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

}

bool TForm1::LoadColumn(StringGrid *grid, const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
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

bool TForm1::SaveColumn(StringGrid *grid, const QString &fileName)
{
    const int rows = dataRowCount(grid);
    for (int row = 1; row <= rows; ++row) {
        const ValueTrouble trouble = WhyValueIsUnwritable(rowValue(grid, row));
        if (!trouble.writable())
            throw failure(UserTexts::fileNotSaved, fileName,
                          UserTexts::unwritableValue(row, rowName(grid, row), troubleText(trouble)));
    }
    const QByteArray content = WriteTableLines(values(grid));
    // Written beside the file and renamed over it, so a failure leaves the old file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
        throw failure(UserTexts::cannotWriteFile, fileName, file.errorString());
    return true;
}

void TForm1::loadTableFiles()
{
    try {
        LoadColumn(Kof1Grid, CoefficientsFileName);
        LoadColumn(TestGrid, ConstantsFileName);
        LoadColumn(PokazGrid, DisplayFileName);
    } catch (const TableFileError &error) {
        ShowError(error.message());
    }
}

void TForm1::Button_SaveClick()
{
    try {
        SaveColumn(Kof1Grid, CoefficientsFileName);
        SaveColumn(TestGrid, ConstantsFileName);
        SaveColumn(PokazGrid, DisplayFileName);
    } catch (const std::exception &error) {
        ShowError(UserTexts::messageFor(error));
    }
}
