#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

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

    // Data at an address the filter refuses fails its line with the reason, whose "%1"
    // becomes the address in hexadecimal. No filter: every address is taken.
    void setAddressFilter(std::function<bool(quint32)> accepts, const QString &reason);

    // Byte at each address the data records gave, 32-bit addresses.
    const QMap<quint32, quint8> &bytes() const { return m_bytes; }
    const QStringList &linesAfterEnd() const { return m_linesAfterEnd; }

    // The line counted from 1 that was refused, and the message naming it.
    int errorLine() const { return m_errorLine; }
    QString error() const { return m_error; }

private:
    bool fail(int line, const QString &reason);
    bool readRecord(const QByteArray &line, int lineNumber, bool &ended);

    std::function<bool(quint32)> m_accepts;
    QString m_refusal;
    QMap<quint32, quint8> m_bytes;
    QStringList m_linesAfterEnd;
    quint32 m_base = 0;
    int m_errorLine = 0;
    QString m_error;
};
