#pragma once

#include "DeviceImage.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Turn the values of the three parameter tables into bytes of the memory image.
// values holds the value column of the data rows: index 0 is row 1. Rows missing from
// the list count as empty cells; values past the table's last row are ignored.

constexpr int CoefficientRowCount = 57; // "Цикл" and the 56 coefficients
constexpr int ConstantRowCount = 16;
constexpr int DisplayRowCount = 27;

// The two entries of the display-template chooser; a row is shown only when its
// value is exactly the first.
inline const QString ShownEntryText = QStringLiteral("   ______ Показать");
inline const QString HiddenEntryText = QStringLiteral("   Скрыть");

struct EncodeResult
{
    enum Status {
        Encoded,
        BadValue,         // badRow names the first row whose value did not convert
        ModeOutsideImage, // the mode's places do not fit the image; nothing was written
    };

    Status status = Encoded;
    int badRow = 0; // data row counted from 1, with BadValue only

    bool ok() const { return status == Encoded; }
};

// Coefficients into the calibration block of the mode: the mode byte (written before
// any value is read), the low 8 bits of row 1 as a whole number, then rows 2-57 as
// device floats at block offsets 22-245 and two zero bytes at 246-247. After a bad
// value only the mode byte, and the row-1 byte if row 1 converted, have changed.
EncodeResult EncodeCoefficients(const QStringList &values, quint16 mode,
                                const QString &decimalSeparator, DeviceImage &image);

// Constants into the constants area: 1, month, 1, year - 2000 (mod 256) from today,
// the 16 rows as device floats, four zero bytes. After a bad value nothing has changed.
EncodeResult EncodeConstants(const QStringList &values, const QDate &today,
                             const QString &decimalSeparator, DeviceImage &image);

// Display mask (bit r - 1 set for each shown row r) into the mask entry of the mode and
// the last four bytes of its calibration block. False, with nothing written, when the
// mode does not fit the image.
bool EncodeDisplayMask(const QStringList &values, quint16 mode, DeviceImage &image);
