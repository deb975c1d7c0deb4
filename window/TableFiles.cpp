#include "Unit1.h"

#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableFileFormat.h"
#include "TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString OpenFailure = QStringLiteral("Не удалось открыть файл");
const QString ReadFailure = QStringLiteral("Не удалось прочитать файл");
const QString WriteFailure = QStringLiteral("Не удалось записать файл");
const QString NotSaved = QStringLiteral("Файл не сохранён");
const QString FolderInPlace = QStringLiteral("на месте файла папка");
const QString NotAFile = QStringLiteral("это не обычный файл");
const QString UnwritableValue = QStringLiteral("значение строки %1 (\"%2\") %3");
const QString UnreadAtStartUp =
    QStringLiteral("его не удалось прочитать при запуске программы, и таблица в окне взята не "
                   "из него; файл оставлен как был");
const QString UnreadNotOverwritten =
    QStringLiteral("«Сохранить» не перезапишет файлы, которые не удалось прочитать.");

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

TableFileError failure(const QString &what, const QString &fileName, const QString &why)
{
    return TableFileError(QStringLiteral("%1 \"%2\": %3").arg(what, shownPath(fileName), why));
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
        throw failure(OpenFailure, fileName, FolderInPlace);
    if (!info.isFile())
        throw failure(OpenFailure, fileName, NotAFile);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(OpenFailure, fileName, file.errorString());
    const int rows = dataRowCount(grid);
    // Only the lines that become rows are read, however long the file is.
    QByteArray rowLines;
    for (int wholeLines = 0; wholeLines < rows; ++wholeLines) {
        const QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError) {
            // The rows read before the failure keep their new values.
            setValues(grid, ReadTableLines(rowLines, wholeLines));
            throw failure(ReadFailure, fileName, file.errorString());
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
        const QString why = WhyValueIsUnwritable(rowValue(grid, row));
        if (!why.isEmpty())
            throw failure(NotSaved, fileName,
                          UnwritableValue.arg(QString::number(row), rowName(grid, row), why));
    }
    const QByteArray content = WriteTableLines(values(grid));
    // Written beside the file and renamed over it, so a failure leaves the old file whole.
    // Where the folder allows no new file but the file itself may be written, it is
    // rewritten in place instead: not atomic, but better than no save at all.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
        throw failure(WriteFailure, fileName, file.errorString());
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
        failures.append(UnreadNotOverwritten);
    ShowError(failures.join(QStringLiteral("\n\n")));
}

void TForm1::Button_SaveClick()
{
    QStringList problems;
    try {
        for (const auto &[grid, fileName] : tableFiles()) {
            if (m_unreadTableFiles.contains(fileName))
                problems.append(failure(NotSaved, fileName, UnreadAtStartUp).message());
            else
                SaveColumn(grid, fileName);
        }
    } catch (const std::exception &error) {
        problems.append(QString::fromUtf8(error.what()));
    }
    if (!problems.isEmpty())
        ShowError(problems.join(QStringLiteral("\n\n")));
}

QList<std::pair<StringGrid *, QString>> TForm1::tableFiles() const
{
    return {{Kof1Grid, CoefficientsFileName},
            {TestGrid, ConstantsFileName},
            {PokazGrid, DisplayFileName}};
}
