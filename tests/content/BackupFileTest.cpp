// Backups as Intel HEX files: the areas and their origin come back, and a file that
// reaches outside the areas or leaves a byte out is refused.
#include "BackupFile.h"
#include "IntelHexWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

const BackupOrigin Origin{65535, 65, QDateTime(QDate(2026, 12, 17), QTime(3, 30, 5))};

TEST(BackupFile, HoldsTheIdentityAndTheServiceAreasInReadingOrder)
{
    EXPECT_EQ(BackupFile::Ranges().words(),
              (RangeWords{2096, 2115, 260, 263, 6346, 6595, 2152, 2223}));
    EXPECT_EQ(BackupFile::ByteCount(), 346);
}

TEST(BackupFile, GivesBackTheAreasAndTheOrigin)
{
    std::mt19937 random(5);
    auto image = std::make_unique<DeviceImage>();
    for (auto &byte : *image)
        byte = quint8(random());
    const QByteArray text = BackupFile::write(*image, Origin);
    EXPECT_TRUE(text.contains(
        ":00000001FF\r\n; viron7 device=65535 version=65 saved=2026-12-17T03:30:05\r\n"));

    BackupFile backup;
    ASSERT_TRUE(backup.read(text)) << "refused line " << backup.error().badLine.line;
    for (int address = 0; address < DeviceImageSize; ++address)
        ASSERT_EQ(backup.image()[address], BackupFile::Holds(address) ? (*image)[address] : 0)
            << address;
    ASSERT_TRUE(backup.origin());
    EXPECT_EQ(backup.origin()->deviceNumber, 65535);
    EXPECT_EQ(backup.origin()->version, 65);
    EXPECT_EQ(backup.origin()->saved, Origin.saved);
}

TEST(BackupFile, WritesItsRecordsInAscendingAddressOrder)
{
    auto image = std::make_unique<DeviceImage>();
    const QByteArray text = BackupFile::write(*image, Origin);
    quint32 previous = 0;
    int records = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(':') || line.mid(7, 2) != "00")
            continue;
        const quint32 address = line.mid(3, 4).toUInt(nullptr, 16);
        EXPECT_GT(address, previous) << line.constData();
        previous = address;
        ++records;
    }
    EXPECT_EQ(records, 1 + 2 + 16 + 5)
        << "260-263, 2096-2115, 6346-6595, 2152-2223 in records of 16";
}

TEST(BackupFile, ReadsWithoutItsOriginLine)
{
    auto image = std::make_unique<DeviceImage>();
    QByteArray text = BackupFile::write(*image, Origin);
    text.truncate(text.indexOf(":00000001FF") + 13);
    BackupFile backup;
    ASSERT_TRUE(backup.read(text)) << "refused line " << backup.error().badLine.line;
    EXPECT_FALSE(backup.origin());
}

TEST(BackupFile, RefusesAnAddressOutsideTheAreasByItsLine)
{
    auto image = std::make_unique<DeviceImage>();
    const QByteArray text =
        IntelHexWriter::write({{2096, QByteArray(20, 0)}, {2116, QByteArray(1, 0)}});
    BackupFile backup;
    EXPECT_FALSE(backup.read(text));
    EXPECT_EQ(backup.error().kind, BackupFileError::BadLine);
    EXPECT_EQ(backup.error().badLine.kind, IntelHexError::RefusedAddress);
    EXPECT_EQ(backup.error().badLine.line, 3);
    EXPECT_EQ(backup.error().badLine.address, 2116u);
}

TEST(BackupFile, RefusesAFileThatLeavesAByteOut)
{
    auto image = std::make_unique<DeviceImage>();
    QByteArray text = BackupFile::write(*image, Origin);
    // The first record of the calibration block, 6346 = 18CA hex, left out.
    const qsizetype start = text.indexOf(":1018CA00");
    ASSERT_GE(start, 0);
    text.remove(start, text.indexOf('\n', start) + 1 - start);
    BackupFile backup;
    EXPECT_FALSE(backup.read(text));
    EXPECT_EQ(backup.error().kind, BackupFileError::MissingByte);
    EXPECT_EQ(backup.error().missingAddress, 6346u);
}

}
