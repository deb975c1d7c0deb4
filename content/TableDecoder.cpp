#include "TableDecoder.h"

#include "ContentTexts.h"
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

QString bytesText(const DeviceImage &image, int address, int count)
{
    QStringList bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(QString::number(image[size_t(address + i)], 16)
                         .toUpper()
                         .rightJustified(2, QLatin1Char('0')));
    return bytes.join(QLatin1Char(' '));
}

QString floatText(const DeviceImage &image, int address, int row, const QString &warning,
                  const QString &decimalSeparator, QStringList &warnings)
{
    const quint32 word = wordAt(image, address);
    if (const auto text = ShortestDecimalText(word, decimalSeparator))
        return *text;
    warnings.append(warning.arg(row).arg(bytesText(image, address, 4)));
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
        tables.warnings.append(DecodeTexts::BlockNotOfServiceMode.arg(bytesText(image, block, 1)));

    tables.coefficients.append(QString::number(image[size_t(block + CycleOffset)]));
    for (int row = 2; row <= CoefficientRowCount; ++row)
        tables.coefficients.append(floatText(image,
                                             block + FirstCoefficientOffset + 4 * (row - 2),
                                             row,
                                             DecodeTexts::CoefficientWithoutText,
                                             decimalSeparator,
                                             tables.warnings));

    for (int row = 1; row <= ConstantRowCount; ++row)
        tables.constants.append(
            floatText(image,
                      ConstantsAreaAddress + ConstantsValuesOffset + 4 * (row - 1),
                      row,
                      DecodeTexts::ConstantWithoutText,
                      decimalSeparator,
                      tables.warnings));

    const quint32 mask = wordAt(image, maskAddress);
    for (int row = 1; row <= DisplayRowCount; ++row)
        tables.display.append(mask & (1u << (row - 1)) ? ShownEntryText : HiddenEntryText);
    if (mask & ~DisplayRowsMask)
        tables.warnings.append(
            DecodeTexts::MaskHasExtraBits.arg(bytesText(image, maskAddress, DisplayMaskSize)));
    if (wordAt(image, maskCopy) != mask)
        tables.warnings.append(
            DecodeTexts::MaskCopiesDiffer.arg(bytesText(image, maskAddress, DisplayMaskSize),
                                              bytesText(image, maskCopy, DisplayMaskSize)));
    return tables;
}
