#pragma once

#include "CommandOutcome.h"
#include "TableDecoder.h"
#include "TableFileGroupSaving.h"

#include <QString>

#include <functional>

// Writes decoded tables as the window's three table files ("Коэффициенты1.txt",
// "Тест.txt", "Показатели.txt": code page 1251, CR LF) into a folder, made if missing.
// The three go in together or not at all: a failure, or a stop asked for before they
// are put in place, leaves the folder as it was; so does a table file there, unless it is
// to be replaced.
CommandOutcome WriteDecodedTableFiles(const DecodedTables &tables, const QString &folder,
                                      ExistingTableFile existing,
                                      const std::function<bool()> &stopRequested);

// The table files that the folder holds already, by name (a link to nothing too).
QStringList ExistingTableFiles(const QString &folder);
// Those of them that are no table file to replace, as "name: why": a folder, a device or a
// pipe, a link to nothing, a read-only file.
QStringList UnreplaceableTableFiles(const QString &folder);
