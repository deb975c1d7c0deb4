#pragma once

#include "AreaComparison.h"
#include "DeviceImage.h"

#include <QByteArray>
#include <QVector>

// What a comparison of the analyser's memory with what it should hold found.
struct CalibrationCheck
{
    // In address order within each range, the ranges in the order they are written.
    QVector<ByteDifference> differences;
    // Against a backup: taken from another analyser. Its identity is not compared but
    // said first, as restore would refuse the backup.
    bool otherAnalyser = false;
    QByteArray analyserIdentity;
    QByteArray backupIdentity;
    // Against tables: the month and year a Write stamped into the constants, which are
    // reported instead of compared; 0 otherwise.
    int calibrationMonth = 0;
    int calibrationYear = 0;

    bool match() const { return differences.isEmpty(); }
};

// read holds what ServiceCommands::read() of BackupFile::Ranges() brought: the identity and the
// service areas. The service areas are compared with the backup's.
CalibrationCheck CheckAgainstBackup(const DeviceImage &read, const DeviceImage &backup);
// ... with what a Write of the tables would send to this analyser (encoded: the tables
// as EncodeCalibration puts them), its identity in the block; the date bytes are left out.
CalibrationCheck CheckAgainstTables(const DeviceImage &read, const DeviceImage &encoded);
// read holds what ServiceCommands::readBack() brought; written what the write sent.
CalibrationCheck CheckWritten(const DeviceImage &read, const DeviceImage &written,
                              const AddressRanges &ranges);
