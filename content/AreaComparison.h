#pragma once

#include "AddressRanges.h"
#include "DeviceImage.h"

#include <QSet>
#include <QVector>

// One address where the analyser holds another byte than expected.
struct ByteDifference
{
    quint16 address = 0;
    quint8 analyser = 0;
    quint8 expected = 0;
};

// The addresses of the ranges, in their order, at which the two images differ; the
// addresses in skipped are not compared.
QVector<ByteDifference> CompareAreas(const DeviceImage &analyser, const DeviceImage &expected,
                                     const AddressRanges &ranges,
                                     const QSet<quint16> &skipped = {});
