#pragma once

#include <QStringList>

#include <vector>

// Rows of the benchmark table: the cost of turning a cell's decimal text into the device
// word (DecimalFromText, then FloatToDevice), which a Write command does 57 + 16 times,
// for the texts of the sample tables and for the costliest texts the grammar admits.
std::vector<QStringList> decimalConversionRows();
