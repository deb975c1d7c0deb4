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

AddressRanges BackupFile::Ranges()
{
    return IdentityReadRange() + ServiceWriteRanges(ServiceMode);
}

int BackupFile::ByteCount()
{
    return Ranges().byteCount();
}

bool BackupFile::Holds(quint32 address)
{
    return Ranges().contains(address);
}

QByteArray BackupFile::write(const DeviceImage &image, const BackupOrigin &origin)
{
    QVector<MemorySpan> spans;
    for (const TAddrRange &range : Ranges())
        spans.append({range.First,
                      QByteArray(reinterpret_cast<const char *>(image.data() + range.First),
                                 range.Last - range.First + 1)});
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
    for (const TAddrRange &range : Ranges()) {
        for (quint32 address = range.First; address <= range.Last; ++address) {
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
