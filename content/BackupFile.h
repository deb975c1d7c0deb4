#pragma once

#include "AddressRanges.h"
#include "DeviceImage.h"
#include "IntelHexReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Where a backup came from. Kept in the line after the Intel HEX end record, which
// device programmers, objcopy and srec_cat stop at, so the file stays a plain image to
// them and needs no second file to travel with it.
struct BackupOrigin
{
    quint16 deviceNumber = 0;
    quint8 version = 0;
    QDateTime saved;
};

// Why a file was refused as a backup; the words for the user are UserTexts'.
struct BackupFileError
{
    enum Kind {
        None,
        BadLine,     // badLine says which and why, an address outside the areas included
        MissingByte, // missingAddress: the first byte of the areas the file does not give
    };

    Kind kind = None;
    IntelHexError badLine;
    quint32 missingAddress = 0;
};

// A copy of the analyser's identity bytes and service areas as an Intel HEX file.
class BackupFile
{
public:
    // The areas a backup holds, in the order they are read: identity 2096-2115, display
    // mask entry 260-263, calibration block 6346-6595, constants 2152-2223.
    static AddressRanges Ranges();
    static int ByteCount();
    static bool Holds(quint32 address);

    // The areas' bytes from the image, in ascending address order, with their origin after
    // the end record.
    static QByteArray write(const DeviceImage &image, const BackupOrigin &origin);

    // False with error() set for a malformed line, an address outside the areas (both
    // named by line), or a byte of the areas the file does not give. The origin line is
    // optional: a file another tool has rewritten may have lost it.
    bool read(const QByteArray &fileBytes);

    // The areas' bytes; every other byte zero.
    const DeviceImage &image() const { return m_image; }
    const std::optional<BackupOrigin> &origin() const { return m_origin; }
    const BackupFileError &error() const { return m_error; }

private:
    DeviceImage m_image{};
    std::optional<BackupOrigin> m_origin;
    BackupFileError m_error;
};
