#pragma once

#include "CommandOutcome.h"
#include "TableDecoder.h"

#include <QString>

#include <functional>

// Writes decoded tables as the window's three table files ("Коэффициенты1.txt",
// "Тест.txt", "Показатели.txt": code page 1251, CR LF) into a folder, made if missing.
// The three go in together or not at all: a failure, or a stop asked for before they
// are put in place, leaves the folder as it was.
CommandOutcome WriteDecodedTableFiles(const DecodedTables &tables, const QString &folder,
                                      const std::function<bool()> &stopRequested);

// The table files that the folder holds already, by name.
QStringList ExistingTableFiles(const QString &folder);
