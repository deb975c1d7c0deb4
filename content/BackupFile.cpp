#include "BackupFile.h"

#include "IntelHexWriter.h"
#include "MemoryMap.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString OriginFormat = QStringLiteral("; viron7 device=%1 version=%2 saved=%3");
const QRegularExpression
    OriginPattern(QStringLiteral("^; viron7 device=(\\d{1,5}) version=(\\d{1,3}) saved=(\\S+)$"));

std::optional<BackupOrigin> parseOrigin(const QStringList &lines)
{
    for (const QString &line : lines) {
        const auto match = OriginPattern.match(line);
        if (!match.hasMatch())
            continue;
        const uint device = match.captured(1).toUInt();
        const uint version = match.captured(2).toUInt();
        const QDateTime saved = QDateTime::fromString(match.captured(3), Qt::ISODate);
        if (device < 1 || device > 0xFFFF || version > 0xFF || !saved.isValid())
            continue;
        return BackupOrigin{quint16(device), quint8(version), saved};
    }
    return std::nullopt;
}

}

RangeWords BackupFile::Ranges()
{
    return IdentityReadRange() + ServiceWriteRanges(ServiceMode);
}

int BackupFile::ByteCount()
{
    const RangeWords ranges = Ranges();
    int count = 0;
    for (int k = 0; k + 1 < ranges.size(); k += 2)
        count += ranges[k + 1] - ranges[k] + 1;
    return count;
}

bool BackupFile::Holds(quint32 address)
{
    const RangeWords ranges = Ranges();
    for (int k = 0; k + 1 < ranges.size(); k += 2)
        if (address >= ranges[k] && address <= ranges[k + 1])
            return true;
    return false;
}

QByteArray BackupFile::write(const DeviceImage &image, const BackupOrigin &origin)
{
    const RangeWords ranges = Ranges();
    QVector<MemorySpan> spans;
    for (int k = 0; k + 1 < ranges.size(); k += 2) {
        const int first = ranges[k];
        const int count = ranges[k + 1] - first + 1;
        spans.append({quint32(first),
                      QByteArray(reinterpret_cast<const char *>(image.data() + first), count)});
    }
    // Records in ascending address order, as srec_cat and device programmers expect;
    // the areas are read in another order.
    std::sort(spans.begin(), spans.end(), [](const MemorySpan &a, const MemorySpan &b) {
        return a.address < b.address;
    });
    const QString originLine = OriginFormat.arg(origin.deviceNumber)
                                   .arg(origin.version)
                                   .arg(origin.saved.toString(Qt::ISODate));
    return IntelHexWriter::write(spans, {originLine});
}

bool BackupFile::read(const QByteArray &fileBytes)
{
    m_image.fill(0);
    m_origin.reset();
    m_error = {};

    IntelHexReader reader;
    reader.setAddressFilter(&BackupFile::Holds);
    if (!reader.read(fileBytes)) {
        m_error.kind = BackupFileError::BadLine;
        m_error.badLine = reader.error();
        return false;
    }
    const RangeWords ranges = Ranges();
    for (int k = 0; k + 1 < ranges.size(); k += 2) {
        for (quint32 address = ranges[k]; address <= ranges[k + 1]; ++address) {
            const auto byte = reader.bytes().constFind(address);
            if (byte == reader.bytes().cend()) {
                m_image.fill(0);
                m_error.kind = BackupFileError::MissingByte;
                m_error.missingAddress = address;
                return false;
            }
            m_image[address] = *byte;
        }
    }
    m_origin = parseOrigin(reader.linesAfterEnd());
    return true;
}
