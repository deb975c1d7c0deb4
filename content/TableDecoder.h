#pragma once

#include "DeviceImage.h"

#include <QString>
#include <QStringList>

// The three tables as a Write of them would have put them into memory, read back from
// the bytes of the service areas.
struct DecodedTables
{
    QStringList coefficients; // "Цикл" as a whole number, then 56 values
    QStringList constants;    // 16 values
    QStringList display;      // 27 rows of ShownEntryText or HiddenEntryText
    // What a Write of these tables would not give back byte for byte, for the user.
    QStringList warnings;
};

// Reads the calibration block and display mask of ServiceMode and the constants area.
// Each device float becomes the shortest text that encodes back to it, with the given
// decimal separator; a word that no number gives becomes its exact value and a warning.
DecodedTables DecodeTables(const DeviceImage &image, const QString &decimalSeparator);
