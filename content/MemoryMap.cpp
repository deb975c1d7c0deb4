#include "MemoryMap.h"

#include <algorithm>

namespace {

constexpr int IdentityTailSize = 8;  // identity bytes 12-19
constexpr int IdentityHeadSize = 12; // identity bytes 0-11
constexpr int IdentityTailOffset = 2;
constexpr int IdentityHeadOffset = 10;

bool FitsImage(quint16 first, int size)
{
    return int(first) + size <= DeviceImageSize;
}

quint16 LastOf(quint16 first, int size)
{
    return quint16(first + size - 1);
}

}

quint16 CalibrationBlockAddress(quint16 mode)
{
    return quint16(4096 + 250 * quint16(mode - 1));
}

quint16 DisplayMaskAddress(quint16 mode)
{
    return quint16(224 + 4 * quint16(mode - 1));
}

bool ModeFitsImage(quint16 mode)
{
    return FitsImage(CalibrationBlockAddress(mode), CalibrationBlockSize)
        && FitsImage(DisplayMaskAddress(mode), DisplayMaskSize);
}

AddressRanges FillErasedBlock(DeviceImage &image, quint16 mode)
{
    if (!ModeFitsImage(mode))
        return {};
    const quint16 block = CalibrationBlockAddress(mode);
    std::fill_n(image.begin() + block, CalibrationBlockSize, quint8(0xFF));
    return {{block, LastOf(block, CalibrationBlockSize)}};
}

bool MergeIdentity(DeviceImage &image, quint16 mode)
{
    if (!ModeFitsImage(mode))
        return false;
    // Take a copy first: a block at a wrapped address may overlap the identity bytes.
    std::array<quint8, IdentityAreaSize> identity;
    std::copy_n(image.begin() + IdentityAreaAddress, IdentityAreaSize, identity.begin());
    const auto block = image.begin() + CalibrationBlockAddress(mode);
    std::copy_n(identity.begin(), IdentityHeadSize, block + IdentityHeadOffset);
    std::copy_n(identity.begin() + IdentityHeadSize, IdentityTailSize, block + IdentityTailOffset);
    return true;
}

QByteArray IdentityOf(const DeviceImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data() + IdentityAreaAddress),
                      IdentityAreaSize);
}

AddressRanges IdentityReadRange()
{
    return {{IdentityAreaAddress, LastOf(IdentityAreaAddress, IdentityAreaSize)}};
}

AddressRanges ServiceWriteRanges(quint16 mode)
{
    if (!ModeFitsImage(mode))
        return {};
    const quint16 mask = DisplayMaskAddress(mode);
    const quint16 block = CalibrationBlockAddress(mode);
    return {{mask, LastOf(mask, DisplayMaskSize)},
            {block, LastOf(block, CalibrationBlockSize)},
            {ConstantsAreaAddress, LastOf(ConstantsAreaAddress, ConstantsAreaSize)}};
}
