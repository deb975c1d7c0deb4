#include "TableEncoders.h"

#include "CellText.h"
#include "FPConvert.h"
#include "MemoryMap.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int CycleOffset = 1;
constexpr int CoefficientsOffset = 22;
constexpr int CoefficientsCopySize = 226; // the 56 values and two zero bytes
constexpr int MaskInBlockOffset = CalibrationBlockSize - DisplayMaskSize;
constexpr int ConstantsFirstValueOffset = 4;

QString ValueOfRow(const QStringList &values, int row)
{
    return row <= values.size() ? values.at(row - 1) : QString();
}

// The device word of a decimal cell, or nothing when the text does not convert or
// the value is beyond the analyser's range.
std::optional<quint32> DeviceWordOfCell(const QString &text, const QString &decimalSeparator)
{
    const std::optional<ExtendedFloat> value = DecimalFromText(text, decimalSeparator);
    if (!value)
        return std::nullopt;
    try {
        return FloatToDevice(*value);
    } catch (const DeviceFloatRangeError &) {
        return std::nullopt;
    }
}

EncodeResult BadValueIn(int row)
{
    return {EncodeResult::BadValue, row};
}

}

EncodeResult EncodeCoefficients(const QStringList &values, quint16 mode,
                                const QString &decimalSeparator, DeviceImage &image)
{
    if (!ModeFitsImage(mode))
        return {EncodeResult::ModeOutsideImage, 0};
    const auto block = image.begin() + CalibrationBlockAddress(mode);

    block[0] = quint8(mode);

    const std::optional<qint32> cycle = WholeFromText(ValueOfRow(values, 1));
    if (!cycle)
        return BadValueIn(1);
    block[CycleOffset] = quint8(*cycle);

    std::array<quint8, CalibrationBlockSize> buffer{};
    for (int row = 2; row <= CoefficientRowCount; ++row) {
        const std::optional<quint32> word =
            DeviceWordOfCell(ValueOfRow(values, row), decimalSeparator);
        if (!word)
            return BadValueIn(row);
        StoreWordLE(*word, buffer.data() + 4 * (row - 2));
    }
    std::copy_n(buffer.begin(), CoefficientsCopySize, block + CoefficientsOffset);
    return {};
}

EncodeResult EncodeConstants(const QStringList &values, const QDate &today,
                             const QString &decimalSeparator, DeviceImage &image)
{
    std::array<quint8, ConstantsAreaSize> buffer{};
    for (int row = 1; row <= ConstantRowCount; ++row) {
        const std::optional<quint32> word =
            DeviceWordOfCell(ValueOfRow(values, row), decimalSeparator);
        if (!word)
            return BadValueIn(row);
        StoreWordLE(*word, buffer.data() + ConstantsFirstValueOffset + 4 * (row - 1));
    }
    buffer[0] = 1;
    buffer[1] = quint8(today.month());
    buffer[2] = 1;
    buffer[3] = quint8(today.year() - 2000);
    std::copy(buffer.begin(), buffer.end(), image.begin() + ConstantsAreaAddress);
    return {};
}

bool EncodeDisplayMask(const QStringList &values, quint16 mode, DeviceImage &image)
{
    if (!ModeFitsImage(mode))
        return false;
    quint32 mask = 0;
    for (int row = 1; row <= DisplayRowCount; ++row) {
        if (ValueOfRow(values, row) == ShownEntryText)
            mask |= quint32(1) << (row - 1);
    }
    StoreWordLE(mask, image.data() + DisplayMaskAddress(mode));
    StoreWordLE(mask, image.data() + CalibrationBlockAddress(mode) + MaskInBlockOffset);
    return true;
}
