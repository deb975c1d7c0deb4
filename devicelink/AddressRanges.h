#pragma once

#include "DeviceImage.h"

#include <QByteArray>
#include <QVector>

#include <initializer_list>

// Ranges of device addresses in the order they are transferred. The device link's
// StartRead and StartWrite take them as the flat word list of its interface (words()).
class AddressRanges
{
public:
    AddressRanges() = default;
    AddressRanges(std::initializer_list<TAddrRange> ranges)
        : m_ranges(ranges)
    {
    }

    // Words read two at a time (First, Last); a trailing odd word is ignored.
    static AddressRanges fromWords(const RangeWords &words)
    {
        AddressRanges ranges;
        for (qsizetype k = 0; k + 1 < words.size(); k += 2)
            ranges.m_ranges.append({words[k], words[k + 1]});
        return ranges;
    }

    RangeWords words() const
    {
        RangeWords words;
        for (const TAddrRange &range : m_ranges)
            words << range.First << range.Last;
        return words;
    }

    // These ranges followed by the other's.
    AddressRanges operator+(const AddressRanges &other) const
    {
        AddressRanges joined = *this;
        joined.m_ranges += other.m_ranges;
        return joined;
    }

    bool isEmpty() const { return m_ranges.isEmpty(); }
    // How many ranges, and one of them.
    qsizetype size() const { return m_ranges.size(); }
    const TAddrRange &operator[](qsizetype index) const { return m_ranges[index]; }
    // The bytes of all the ranges; a range that runs downwards counts none.
    int byteCount() const
    {
        int count = 0;
        for (const TAddrRange &range : m_ranges)
            count += range.First <= range.Last ? range.Last - range.First + 1 : 0;
        return count;
    }
    bool contains(quint32 address) const
    {
        for (const TAddrRange &range : m_ranges)
            if (address >= range.First && address <= range.Last)
                return true;
        return false;
    }
    // Whether a transfer may run over them: at least one range, every range upwards and
    // inside the image, at most 65535 bytes in all. Anything else would read or write
    // outside the image or the worker's staging bytes.
    bool fitImage() const
    {
        if (m_ranges.isEmpty())
            return false;
        for (const TAddrRange &range : m_ranges)
            if (range.First > range.Last || range.Last >= DeviceImageSize)
                return false;
        return byteCount() <= 0xFFFF;
    }

    // The image's bytes in these ranges, in their order; the ranges fit the image.
    QByteArray bytesOf(const DeviceImage &image) const
    {
        QByteArray bytes;
        for (const TAddrRange &range : m_ranges)
            for (quint32 address = range.First; address <= range.Last; ++address)
                bytes.append(char(image[address]));
        return bytes;
    }

    QVector<TAddrRange>::const_iterator begin() const { return m_ranges.cbegin(); }
    QVector<TAddrRange>::const_iterator end() const { return m_ranges.cend(); }

    friend bool operator==(const AddressRanges &a, const AddressRanges &b)
    {
        return a.words() == b.words();
    }

private:
    QVector<TAddrRange> m_ranges;
};

// Whether a list of range words may be transferred; see AddressRanges::fitImage.
inline bool RangesFitImage(const RangeWords &words)
{
    return AddressRanges::fromWords(words).fitImage();
}
