#include "CalibrationCheck.h"

#include "MemoryMap.h"

#include <algorithm>
#include <memory>

namespace {

// The two bytes of the constants area that a Write takes from the clock: month and year.
constexpr quint16 MonthAddress = ConstantsAreaAddress + 1;
constexpr quint16 YearAddress = ConstantsAreaAddress + 3;

}

CalibrationCheck CheckAgainstBackup(const DeviceImage &read, const DeviceImage &backup)
{
    CalibrationCheck check;
    check.analyserIdentity = IdentityOf(read);
    check.backupIdentity = IdentityOf(backup);
    check.otherAnalyser = check.analyserIdentity != check.backupIdentity;
    check.differences = CompareAreas(read, backup, ServiceWriteRanges(ServiceMode));
    return check;
}

CalibrationCheck CheckAgainstTables(const DeviceImage &read, const DeviceImage &encoded)
{
    // A Write takes the identity from the analyser: so does the comparison.
    auto wanted = std::make_unique<DeviceImage>(encoded);
    std::copy_n(read.begin() + IdentityAreaAddress,
                IdentityAreaSize,
                wanted->begin() + IdentityAreaAddress);
    MergeIdentity(*wanted, ServiceMode);
    CalibrationCheck check;
    check.differences =
        CompareAreas(read, *wanted, ServiceWriteRanges(ServiceMode), {MonthAddress, YearAddress});
    check.calibrationMonth = read[MonthAddress];
    check.calibrationYear = 2000 + read[YearAddress];
    return check;
}

CalibrationCheck CheckWritten(const DeviceImage &read, const DeviceImage &written,
                              const AddressRanges &ranges)
{
    CalibrationCheck check;
    check.differences = CompareAreas(read, written, ranges);
    return check;
}
