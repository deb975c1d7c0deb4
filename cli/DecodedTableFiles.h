#pragma once

#include "CommandOutcome.h"
#include "TableDecoder.h"

#include <QString>

// Writes decoded tables as the window's three table files ("Коэффициенты1.txt",
// "Тест.txt", "Показатели.txt": code page 1251, CR LF) into a folder, made if missing.
// Each file is replaced whole or not at all.
CommandOutcome WriteDecodedTableFiles(const DecodedTables &tables, const QString &folder);
