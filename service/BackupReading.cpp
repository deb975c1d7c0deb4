#include "BackupReading.h"

#include "UserTexts.h"

#include <QDir>
#include <QFile>

CommandOutcome ReadBackup(const QString &path, BackupFile &backup)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {OutcomeKind::FileFailed, UserTexts::fileNotRead(shown, file.errorString())};
    if (!backup.read(file.readAll()))
        return {OutcomeKind::BadBackupFile,
                UserTexts::notABackup(shown, UserTexts::backupFileError(backup.error()))};
    return {};
}
