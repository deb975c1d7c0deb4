#include "TableFileReading.h"

#include "TableFileFormat.h"

#include <QFile>
#include <QFileInfo>

TableFileReading ReadTableFile(const QString &path, int rowCount)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {TableFileReading::Missing, ReadTableLines(QByteArray(), rowCount), {}};
    // Something else under the file's name cannot be saved over either: said at once.
    if (info.isDir())
        return {TableFileReading::FolderInPlace, {}, {}};
    if (!info.isFile())
        return {TableFileReading::NotARegularFile, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TableFileReading::NotOpened, {}, file.errorString()};
    QByteArray rowLines;
    for (int wholeLines = 0; wholeLines < rowCount; ++wholeLines) {
        const QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError)
            return {TableFileReading::NotRead,
                    ReadTableLines(rowLines, wholeLines),
                    file.errorString()};
        if (line.isEmpty())
            break;
        rowLines += line;
    }
    return {TableFileReading::Read, ReadTableLines(rowLines, rowCount), {}};
}
