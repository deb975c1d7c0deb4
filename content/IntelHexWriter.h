#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>

// Bytes at consecutive device addresses.
struct MemorySpan
{
    quint32 address = 0;
    QByteArray bytes;
};

// Writes Intel HEX text, lines ended by CR LF: data records of up to 16 bytes that never
// cross a 64 KiB boundary, an extended linear address record (04) only where the upper
// 16 bits of the address change from zero, and the end record (01). The lines in
// linesAfterEnd follow the end record: readers of Intel HEX stop at that record, so they
// pass over them. Spans must not overlap.
class IntelHexWriter
{
public:
    static QByteArray write(const QVector<MemorySpan> &spans,
                            const QStringList &linesAfterEnd = {});
};
