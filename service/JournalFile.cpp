#include "JournalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Past the file's buffers and the system's cache: a record said to be kept is on the disk.
bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
#else
    return ::fsync(file.handle()) == 0;
#endif
}

}

// True also for a file that is empty or not there yet.
bool endsWithLineFeed(const QString &path)
{
    QFile file(path);
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 1))
        return true;
    return file.read(1) == "\n";
}

JournalFile::JournalFile(const QString &path)
    : m_path(path)
{
}

QString JournalFile::defaultPath()
{
    const QString chosen = qEnvironmentVariable("VIRON7_JOURNAL");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.jsonl"));
}

bool JournalFile::append(const QJsonObject &record)
{
    m_error.clear();
    QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    if (!endsWithLineFeed(m_path))
        line.prepend('\n');
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        m_error = QStringLiteral("cannot make the folder");
        return false;
    }
    // Every write of a file opened to append goes to its end as one piece, whoever else
    // appends; unbuffered, the line is that one write.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        m_error = file.errorString();
        return false;
    }
    if (file.write(line) != line.size() || !syncToDisk(file)) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

JournalFile::Reading JournalFile::read() const
{
    Reading reading;
    QFile file(m_path);
    if (!file.exists())
        return reading;
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = file.errorString();
        return reading;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Whole lines end in a line feed: what follows the last one is empty or cut short.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QJsonParseError parsed;
        const QJsonDocument document = QJsonDocument::fromJson(lines[i], &parsed);
        if (i == lines.size() - 1 || parsed.error != QJsonParseError::NoError
            || !document.isObject()) {
            ++reading.damagedLines;
            continue;
        }
        reading.records.append(document.object());
    }
    return reading;
}
