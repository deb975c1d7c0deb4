#include "AreaComparison.h"

QVector<ByteDifference> CompareAreas(const DeviceImage &analyser, const DeviceImage &expected,
                                     const AddressRanges &ranges, const QSet<quint16> &skipped)
{
    QVector<ByteDifference> differences;
    for (const TAddrRange &range : ranges)
        for (int address = range.First; address <= range.Last; ++address)
            if (!skipped.contains(quint16(address)) && analyser[address] != expected[address])
                differences.append({quint16(address), analyser[address], expected[address]});
    return differences;
}
