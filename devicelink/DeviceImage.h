#pragma once

#include <QVector>
#include <QtGlobal>

#include <array>

// The tool's copy of the analyser's memory, indexed by device address.
constexpr int DeviceImageSize = 34816;
using DeviceImage = std::array<quint8, DeviceImageSize>;

// Address ranges travel as a flat list of words: First0, Last0, First1, Last1, ...
using RangeWords = QVector<quint16>;

struct TAddrRange
{
    quint16 First = 0;
    quint16 Last = 0;
};
