#include "IntelHexWriter.h"

namespace {

constexpr int BytesPerRecord = 16;

QByteArray record(quint8 type, quint16 offset, const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(char(payload.size()));
    bytes.append(char(offset >> 8));
    bytes.append(char(offset & 0xFF));
    bytes.append(char(type));
    bytes.append(payload);
    quint8 sum = 0;
    for (const char byte : std::as_const(bytes))
        sum = quint8(sum + quint8(byte));
    bytes.append(char(quint8(0x100 - sum)));
    return ':' + bytes.toHex().toUpper() + "\r\n";
}

}

QByteArray IntelHexWriter::write(const QVector<MemorySpan> &spans, const QStringList &linesAfterEnd)
{
    QByteArray text;
    quint32 upper = 0;
    for (const MemorySpan &span : spans) {
        qsizetype done = 0;
        while (done < span.bytes.size()) {
            const quint32 address = span.address + quint32(done);
            if ((address >> 16) != upper) {
                upper = address >> 16;
                QByteArray upperBytes;
                upperBytes.append(char(upper >> 8)).append(char(upper & 0xFF));
                text += record(0x04, 0, upperBytes);
            }
            const quint32 toBoundary = 0x10000 - (address & 0xFFFF);
            const qsizetype count = std::min<qsizetype>(
                {BytesPerRecord, span.bytes.size() - done, qsizetype(toBoundary)});
            text += record(0x00, quint16(address & 0xFFFF), span.bytes.mid(done, count));
            done += count;
        }
    }
    text += record(0x01, 0, {});
    for (const QString &line : linesAfterEnd)
        text += line.toUtf8() + "\r\n";
    return text;
}
