#pragma once

#include "BackupFile.h"
#include "CommandOutcome.h"

#include <QString>

// Reads the backup at path into backup; a file that cannot be read or is no backup is
// said with its name.
CommandOutcome ReadBackup(const QString &path, BackupFile &backup);
