#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Why Intel HEX text was refused; the words for the user are UserTexts'.
struct IntelHexError
{
    enum Kind {
        None,
        NoColon,
        NotHexDigits, // a character that is no hexadecimal digit, or an odd number of them
        TooShort,     // fewer than the five bytes every record has
        WrongLength,  // the length byte and the bytes on the line disagree
        WrongChecksum,
        UnknownType,
        EndWithData,
        WrongAddressRecord, // an address record without exactly 2 bytes
        WrongStartRecord,   // a start address record without exactly 4 bytes
        CrossesSegment,     // a data record running past a 64 KiB boundary
        RepeatedAddress,    // address: the byte given a second time
        RefusedAddress,     // address: the byte the address filter refused
        NoEndRecord,        // line: the one after the last
    };

    Kind kind = None;
    int line = 0; // counted from 1
    quint32 address = 0;
};

// Reads Intel HEX text: data (00), end of file (01), extended segment (02) and extended
// linear (04) address records; the start address records (03, 05) are checked and
// ignored. Every record's length and checksum are verified; empty lines are skipped;
// lines end with LF or CR LF. The lines after the end record are not records and are
// handed back as they stand.
class IntelHexReader
{
public:
    // False with error() set at the first malformed line (or after the last line when
    // the end record is missing); nothing of the file is kept then.
    bool read(const QByteArray &fileBytes);

    // Data at an address the filter refuses fails its line as RefusedAddress. No filter:
    // every address is taken.
    void setAddressFilter(std::function<bool(quint32)> accepts);

    // Byte at each address the data records gave, 32-bit addresses.
    const QMap<quint32, quint8> &bytes() const { return m_bytes; }
    const QStringList &linesAfterEnd() const { return m_linesAfterEnd; }

    // The refused line and why; kind None after a good read.
    const IntelHexError &error() const { return m_error; }

private:
    bool fail(int line, IntelHexError::Kind kind, quint32 address = 0);
    bool readRecord(const QByteArray &line, int lineNumber, bool &ended);
    // The record's bytes from its hex digits, its length and checksum checked.
    bool decodeRecord(const QByteArray &line, int lineNumber, QByteArray &record);
    // A data record's bytes at the current base plus offset.
    bool addData(quint32 offset, const QByteArray &payload, int lineNumber);

    std::function<bool(quint32)> m_accepts;
    QMap<quint32, quint8> m_bytes;
    QStringList m_linesAfterEnd;
    quint32 m_base = 0;
    IntelHexError m_error;
};
