#include "TableDecoder.h"

#include "DeviceFloatText.h"
#include "MemoryMap.h"
#include "TableEncoders.h"

namespace {

constexpr int CycleOffset = 1;
constexpr int FirstCoefficientOffset = 22;
constexpr int ConstantsValuesOffset = 4;
constexpr quint32 DisplayRowsMask = (1u << DisplayRowCount) - 1;

quint32 wordAt(const DeviceImage &image, int address)
{
    return quint32(image[size_t(address)]) | quint32(image[size_t(address + 1)]) << 8
        | quint32(image[size_t(address + 2)]) << 16 | quint32(image[size_t(address + 3)]) << 24;
}

QByteArray bytesAt(const DeviceImage &image, int address, int count)
{
    return QByteArray(reinterpret_cast<const char *>(image.data() + address), count);
}

QString floatText(const DeviceImage &image, int address, int row, DecodeWarning::Kind warning,
                  const QString &decimalSeparator, QVector<DecodeWarning> &warnings)
{
    const quint32 word = wordAt(image, address);
    if (const auto text = ShortestDecimalText(word, decimalSeparator))
        return *text;
    warnings.append({warning, row, bytesAt(image, address, 4), {}});
    return ExactDecimalText(word, decimalSeparator);
}

}

DecodedTables DecodeTables(const DeviceImage &image, const QString &decimalSeparator)
{
    DecodedTables tables;
    const int block = CalibrationBlockAddress(ServiceMode);
    const int maskAddress = DisplayMaskAddress(ServiceMode);
    const int maskCopy = block + CalibrationBlockSize - DisplayMaskSize;

    if (image[size_t(block)] != quint8(ServiceMode))
        tables.warnings.append(
            {DecodeWarning::BlockNotOfServiceMode, 0, bytesAt(image, block, 1), {}});

    tables.coefficients.append(QString::number(image[size_t(block + CycleOffset)]));
    for (int row = 2; row <= CoefficientRowCount; ++row)
        tables.coefficients.append(floatText(image,
                                             block + FirstCoefficientOffset + 4 * (row - 2),
                                             row,
                                             DecodeWarning::CoefficientWithoutText,
                                             decimalSeparator,
                                             tables.warnings));

    for (int row = 1; row <= ConstantRowCount; ++row)
        tables.constants.append(
            floatText(image,
                      ConstantsAreaAddress + ConstantsValuesOffset + 4 * (row - 1),
                      row,
                      DecodeWarning::ConstantWithoutText,
                      decimalSeparator,
                      tables.warnings));

    const quint32 mask = wordAt(image, maskAddress);
    for (int row = 1; row <= DisplayRowCount; ++row)
        tables.display.append(mask & (1u << (row - 1)) ? ShownEntryText : HiddenEntryText);
    if (mask & ~DisplayRowsMask)
        tables.warnings.append(
            {DecodeWarning::MaskHasExtraBits, 0, bytesAt(image, maskAddress, DisplayMaskSize), {}});
    if (wordAt(image, maskCopy) != mask)
        tables.warnings.append({DecodeWarning::MaskCopiesDiffer,
                                0,
                                bytesAt(image, maskAddress, DisplayMaskSize),
                                bytesAt(image, maskCopy, DisplayMaskSize)});
    return tables;
}
