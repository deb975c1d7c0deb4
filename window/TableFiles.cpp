#include "Unit1.h"

#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "TableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {

QTextCodec *codePage1251()
{
    static QTextCodec *const codec = QTextCodec::codecForName("windows-1251");
    return codec;
}

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

TableFileError failure(const QString &what, const QString &fileName, const QString &why)
{
    return TableFileError(QStringLiteral("%1 \"%2\": %3").arg(what, shownPath(fileName), why));
}

// The first character of text that code page 1251 has no byte for, or an empty string.
QString firstCharacterOutside1251(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                            : 1;
        const QString character = text.mid(i, length);
        if (!codePage1251()->canEncode(character))
            return character;
        i += length - 1;
    }
    return QString();
}

// The file's bytes: each value in code page 1251 followed by CR LF.
QByteArray encodeLines(const StringGrid *grid, const QString &fileName)
{
    QByteArray content;
    const int rows = dataRowCount(grid);
    for (int row = 1; row <= rows; ++row) {
        const QString value = rowValue(grid, row);
        const auto refuse = [&](const QString &why) {
            return failure(QStringLiteral("Файл не сохранён"), fileName,
                           QStringLiteral("значение строки %1 (\"%2\") %3")
                               .arg(QString::number(row), rowName(grid, row), why));
        };
        // A line feed would split the value and move every later row up by one line.
        if (value.contains(QLatin1Char('\n')))
            throw refuse(QStringLiteral("содержит перевод строки"));
        const QString outside = firstCharacterOutside1251(value);
        if (!outside.isEmpty())
            throw refuse(QStringLiteral("содержит знак \"%1\", которого нет в кодовой странице 1251")
                             .arg(outside));
        content += codePage1251()->fromUnicode(value);
        content += "\r\n";
    }
    return content;
}

}

bool TForm1::LoadColumn(StringGrid *grid, const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Не удалось открыть файл"), fileName, file.errorString());
    const int rows = dataRowCount(grid);
    for (int row = 1; row <= rows; ++row) {
        // Empty at the end of the file, so the rows past its last line become empty.
        QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError)
            throw failure(QStringLiteral("Не удалось прочитать файл"), fileName,
                          file.errorString());
        if (line.endsWith('\n')) {
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
        }
        setRowValue(grid, row, codePage1251()->toUnicode(line));
    }
    return true;
}

bool TForm1::SaveColumn(StringGrid *grid, const QString &fileName)
{
    const QByteArray content = encodeLines(grid, fileName);
    // Written beside the file and renamed over it, so a failure leaves the old file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit())
        throw failure(QStringLiteral("Не удалось записать файл"), fileName, file.errorString());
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
        ShowError(QString::fromUtf8(error.what()));
    }
}
