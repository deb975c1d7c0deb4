#include "BackupReading.h"

#include "UserTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far above any backup (346 bytes make about a kilobyte of Intel HEX), far below what
// would fill the memory: a device or a huge file is not read whole.
constexpr int LargestBackupMiB = 1;
constexpr qint64 LargestBackupBytes = qint64(LargestBackupMiB) * 1024 * 1024;

}

CommandOutcome ReadBackup(const QString &path, BackupFile &backup)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Looked at before it is opened: opening a pipe waits for a writer.
    const QFileInfo info(path);
    if (info.isDir())
        return {OutcomeKind::FileFailed,
                UserTexts::fileNotRead(shown, UserTexts::folderInPlaceOfFile())};
    if (info.exists() && !info.isFile())
        return {OutcomeKind::FileFailed,
                UserTexts::fileNotRead(shown, UserTexts::notARegularFile())};
    const auto tooLarge = [&] {
        return CommandOutcome{OutcomeKind::BadBackupFile,
                              UserTexts::notABackup(shown,
                                                    UserTexts::backupTooLarge(LargestBackupMiB))};
    };
    if (info.size() > LargestBackupBytes)
        return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {OutcomeKind::FileFailed, UserTexts::fileNotRead(shown, file.errorString())};
    // A file that grows meanwhile is still read no further than the bound.
    const QByteArray bytes = file.read(LargestBackupBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {OutcomeKind::FileFailed, UserTexts::fileNotRead(shown, file.errorString())};
    if (bytes.size() > LargestBackupBytes)
        return tooLarge();
    if (!backup.read(bytes))
        return {OutcomeKind::BadBackupFile,
                UserTexts::notABackup(shown, UserTexts::backupFileError(backup.error()))};
    return {};
}
