#include "IntelHexReader.h"

namespace {

enum RecordType : quint8 {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

// Length, two address bytes, type and checksum.
constexpr int RecordOverhead = 5;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlank(const QByteArray &line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

}

void IntelHexReader::setAddressFilter(std::function<bool(quint32)> accepts)
{
    m_accepts = std::move(accepts);
}

bool IntelHexReader::read(const QByteArray &fileBytes)
{
    m_bytes.clear();
    m_linesAfterEnd.clear();
    m_base = 0;
    m_error = {};

    const QList<QByteArray> lines = fileBytes.split('\n');
    bool ended = false;
    int lineNumber = 0;
    for (QByteArray line : lines) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (ended) {
            // A final line end leaves one empty piece behind, which is no line.
            if (lineNumber < lines.size() || !line.isEmpty())
                m_linesAfterEnd.append(QString::fromUtf8(line));
            continue;
        }
        if (isBlank(line))
            continue;
        if (!readRecord(line, lineNumber, ended))
            return false;
    }
    if (!ended) {
        // Named after the last line: the empty piece a final line end leaves, or the next one.
        const int after =
            fileBytes.isEmpty() || fileBytes.endsWith('\n') ? lineNumber : lineNumber + 1;
        return fail(after, IntelHexError::NoEndRecord);
    }
    return true;
}

bool IntelHexReader::decodeRecord(const QByteArray &line, int lineNumber, QByteArray &record)
{
    if (!line.startsWith(':'))
        return fail(lineNumber, IntelHexError::NoColon);
    const qsizetype digits = line.size() - 1;
    if (digits % 2 != 0)
        return fail(lineNumber, IntelHexError::NotHexDigits);
    record.clear();
    record.reserve(digits / 2);
    for (qsizetype i = 1; i < line.size(); i += 2) {
        const int high = hexDigit(line[i]);
        const int low = hexDigit(line[i + 1]);
        if (high < 0 || low < 0)
            return fail(lineNumber, IntelHexError::NotHexDigits);
        record.append(char(high * 16 + low));
    }
    if (record.size() < RecordOverhead)
        return fail(lineNumber, IntelHexError::TooShort);
    const int count = quint8(record[0]);
    if (record.size() != RecordOverhead + count)
        return fail(lineNumber, IntelHexError::WrongLength);
    quint8 sum = 0;
    for (const char byte : std::as_const(record))
        sum = quint8(sum + quint8(byte));
    if (sum != 0)
        return fail(lineNumber, IntelHexError::WrongChecksum);
    return true;
}

bool IntelHexReader::addData(quint32 offset, const QByteArray &payload, int lineNumber)
{
    const int count = int(payload.size());
    if (offset + quint32(count) > 0x10000)
        return fail(lineNumber, IntelHexError::CrossesSegment);
    QMap<quint32, quint8> added;
    for (int i = 0; i < count; ++i) {
        const quint32 address = m_base + offset + quint32(i);
        if (m_accepts && !m_accepts(address))
            return fail(lineNumber, IntelHexError::RefusedAddress, address);
        if (m_bytes.contains(address) || added.contains(address))
            return fail(lineNumber, IntelHexError::RepeatedAddress, address);
        added.insert(address, quint8(payload[i]));
    }
    m_bytes.insert(added);
    return true;
}

bool IntelHexReader::readRecord(const QByteArray &line, int lineNumber, bool &ended)
{
    QByteArray record;
    if (!decodeRecord(line, lineNumber, record))
        return false;
    const int count = quint8(record[0]);
    const quint32 offset = (quint32(quint8(record[1])) << 8) | quint8(record[2]);
    const QByteArray payload = record.mid(4, count);
    switch (quint8(record[3])) {
    case Data:
        return addData(offset, payload, lineNumber);
    case EndOfFile:
        if (count != 0)
            return fail(lineNumber, IntelHexError::EndWithData);
        ended = true;
        return true;
    case ExtendedSegmentAddress:
    case ExtendedLinearAddress: {
        if (count != 2)
            return fail(lineNumber, IntelHexError::WrongAddressRecord);
        const quint32 value = (quint32(quint8(payload[0])) << 8) | quint8(payload[1]);
        m_base = quint8(record[3]) == ExtendedLinearAddress ? value << 16 : value << 4;
        return true;
    }
    case StartSegmentAddress:
    case StartLinearAddress:
        if (count != 4)
            return fail(lineNumber, IntelHexError::WrongStartRecord);
        return true;
    default:
        return fail(lineNumber, IntelHexError::UnknownType);
    }
}

bool IntelHexReader::fail(int line, IntelHexError::Kind kind, quint32 address)
{
    m_bytes.clear();
    m_linesAfterEnd.clear();
    m_error = {kind, line, address};
    return false;
}
