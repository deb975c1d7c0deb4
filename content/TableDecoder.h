#pragma once

#include "DeviceImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// What a Write of decoded tables would not give back byte for byte; the words for the
// user are viron7-cli's (CliTexts).
struct DecodeWarning
{
    enum Kind {
        BlockNotOfServiceMode,  // bytes: the block's first byte
        CoefficientWithoutText, // row: the data row from 1; bytes: the word as stored
        ConstantWithoutText,    // the same for a constant
        MaskHasExtraBits,       // bytes: the mask entry
        MaskCopiesDiffer,       // bytes: the mask entry; copyBytes: the block's copy
    };

    Kind kind;
    int row = 0;
    QByteArray bytes;
    QByteArray copyBytes;

    bool operator==(const DecodeWarning &other) const
    {
        return kind == other.kind && row == other.row && bytes == other.bytes
            && copyBytes == other.copyBytes;
    }
};

// The three tables as a Write of them would have put them into memory, read back from
// the bytes of the service areas.
struct DecodedTables
{
    QStringList coefficients; // "Цикл" as a whole number, then 56 values
    QStringList constants;    // 16 values
    QStringList display;      // 27 rows of ShownEntryText or HiddenEntryText
    QVector<DecodeWarning> warnings;
};

// Reads the calibration block and display mask of ServiceMode and the constants area.
// Each device float becomes the shortest text that encodes back to it, with the given
// decimal separator; a word that no number gives becomes its exact value and a warning.
DecodedTables DecodeTables(const DeviceImage &image, const QString &decimalSeparator);
