#include "TableFileSaving.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString rewriteInPlace(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush())
        return file.errorString();
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

}

QString SaveTableFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        if (file.write(bytes) == bytes.size() && file.commit())
            return {};
        return file.errorString();
    }
    // A folder that refuses the file beside it fails the open. A full disk fails the write
    // or the commit above, which never falls back, so the old file stays whole.
    const QFileInfo existing(fileName);
    if (existing.isFile() && existing.isWritable())
        return rewriteInPlace(fileName, bytes);
    return file.errorString();
}
