#pragma once

#include <QtGlobal>
#include <QVector>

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

// Whether a list of range words may be transferred: at least one range, every range
// upwards and inside the image, at most 65535 bytes in all. Anything else would read or
// write outside the image or the worker's staging bytes. A trailing odd word is ignored.
inline bool RangesFitImage(const RangeWords &words)
{
    if (words.size() < 2)
        return false;
    quint32 total = 0;
    for (int k = 0; k + 1 < words.size(); k += 2) {
        const quint16 first = words[k];
        const quint16 last = words[k + 1];
        if (first > last || last >= DeviceImageSize)
            return false;
        total += quint32(last - first + 1);
    }
    return total <= 0xFFFF;
}
