/*
 * Walks the address pairs, both ends included, and lists the bytes in which the two images differ,
 * in the order of the ranges and without the skipped addresses.
 */
#include "AreaComparison.h"

QVector<ByteDifference> CompareAreas(const DeviceImage &analyser, const DeviceImage &expected,
                                     const RangeWords &ranges, const QSet<quint16> &skipped)
{
    QVector<ByteDifference> differences;
    // The address is an int because a quint16 would wrap to 0 after 65535 and never pass a range
    // that ends there.
    for (int k = 0; k + 1 < ranges.size(); k += 2)
        for (int address = ranges[k]; address <= ranges[k + 1]; ++address)
            if (!skipped.contains(quint16(address)) && analyser[address] != expected[address])
                differences.append({quint16(address), analyser[address], expected[address]});
    return differences;
}
