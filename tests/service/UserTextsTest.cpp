// The words for what the content layer reports as codes: addresses and bytes as a service
// engineer reads them, and no code left without its own words; what the system says of a
// serial port.
#include "BackupFile.h"
#include "SerialPortDescription.h"
#include "TableDecoder.h"
#include "UserTexts.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(UserTexts, NameTheLineOfABadBackupAndTheByteItLacks)
{
    const BackupFileError refused{BackupFileError::BadLine,
                                  {IntelHexError::RefusedAddress, 3, 0x844},
                                  0};
    EXPECT_EQ(UserTexts::backupFileError(refused),
              QStringLiteral("Строка 3: адрес 2116 вне областей копии градуировки"));
    const BackupFileError repeated{BackupFileError::BadLine,
                                   {IntelHexError::RepeatedAddress, 12, 0x1ABCD},
                                   0};
    EXPECT_EQ(UserTexts::backupFileError(repeated),
              QStringLiteral("Строка 12: адрес 109517 уже задан раньше"));
    const BackupFileError missing{BackupFileError::MissingByte, {}, 6346};
    EXPECT_EQ(UserTexts::backupFileError(missing),
              QStringLiteral("В копии нет байта по адресу 6346"));
}

#ifndef Q_OS_WIN
// The system's reasons come from Qt in the C library's English (but for the few that Qt's
// translation has); the messages around them are Russian, and so are they.
TEST(UserTexts, SayTheSystemsReasonsInRussian)
{
    const struct
    {
        int number;
        const char *russian;
    } cases[] = {
        {EISDIR, "Это каталог"},
        {EROFS, "Файловая система только для чтения"},
        {ENOTDIR, "Это не каталог"},
        {EPIPE, "Канал закрыт читающей стороной"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserTexts::systemReason(qt_error_string(c.number)), QString::fromUtf8(c.russian))
            << c.number;
    EXPECT_EQ(UserTexts::fileNotWritten(QStringLiteral("a.hex"), qt_error_string(EROFS)),
              QStringLiteral("Не удалось записать файл a.hex: Файловая система только для чтения"));
    // Words of our own, or that the table does not know, stay as they are.
    EXPECT_EQ(UserTexts::systemReason(UserTexts::folderInPlaceOfFile()),
              UserTexts::folderInPlaceOfFile());
}
#endif

TEST(UserTexts, EveryFaultOfALineHasWordsOfItsOwn)
{
    QStringList seen;
    for (int kind = IntelHexError::NoColon; kind <= IntelHexError::NoEndRecord; ++kind) {
        const QString text = UserTexts::backupFileError(
            {BackupFileError::BadLine, {IntelHexError::Kind(kind), 1, 0}, 0});
        EXPECT_TRUE(text.startsWith(QStringLiteral("Строка 1: "))) << kind;
        EXPECT_FALSE(seen.contains(text)) << kind;
        seen.append(text);
    }
}

TEST(UserTexts, ShowDecodeWarningsWithTheBytesAsStored)
{
    EXPECT_EQ(UserTexts::decodeWarning(
                  {DecodeWarning::CoefficientWithoutText, 5, QByteArray::fromHex("5634120a"), {}}),
              QStringLiteral("Коэффициенты, строка 5: байты 56 34 12 0A не получаются ни из "
                             "какого числа; записано их точное значение"));
    EXPECT_EQ(UserTexts::decodeWarning({DecodeWarning::MaskCopiesDiffer,
                                        0,
                                        QByteArray::fromHex("00000000"),
                                        QByteArray::fromHex("01000000")}),
              QStringLiteral("Маска показателей 00 00 00 00 не совпадает с её копией в блоке "
                             "градуировки 01 00 00 00; взята маска"));
    EXPECT_EQ(UserTexts::decodeWarning(
                  {DecodeWarning::BlockNotOfServiceMode, 0, QByteArray(1, '\xFF'), {}}),
              QStringLiteral("Блок градуировки начинается с FF, а не с номера режима 10: он "
                             "стёрт или не записан"));
}

TEST(UserTexts, ThePortChooserMarksAGonePortAndAnEmptyList)
{
    EXPECT_EQ(UserTexts::absentPort(QStringLiteral("COM5")), QStringLiteral("COM5 (нет)"));
    EXPECT_EQ(UserTexts::noSerialPorts(), QStringLiteral("Нет портов"));
}

TEST(UserTexts, DescribeAPortByWhatTheSystemKnowsOfItAndNothingElse)
{
    const struct
    {
        const char *name;
        SerialPortDescription port;
        QStringList parts;
    } cases[] = {
        {"nothing known", {QStringLiteral("ttyS0"), {}, {}, {}, {}, {}}, {}},
        {"a USB adapter",
         {QStringLiteral("COM5"),
          QStringLiteral("USB Serial Port"),
          QStringLiteral("FTDI"),
          QStringLiteral("A50285BI"),
          quint16(0x0403),
          quint16(0x6001)},
         {QStringLiteral("USB Serial Port"),
          QStringLiteral("изготовитель: FTDI"),
          QStringLiteral("серийный номер: A50285BI"),
          QStringLiteral("USB VID 0403, PID 6001")}},
        {"a vendor id alone, small",
         {QStringLiteral("COM6"), {}, {}, {}, quint16(0x1a), {}},
         {QStringLiteral("USB VID 001A")}},
        {"a description alone",
         {QStringLiteral("COM1"), QStringLiteral("Communications Port"), {}, {}, {}, {}},
         {QStringLiteral("Communications Port")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserTexts::portDetails(c.port), c.parts) << c.name;
}

}
