#pragma once

#include <QString>

// What the user reads about backup files and their decoding, all in one place.
namespace IntelHexTexts {
// "%1" is the line number, "%2" one of the reasons below.
inline const QString LineError = QStringLiteral("Строка %1: %2");

inline const QString NoColon = QStringLiteral("запись не начинается с двоеточия");
inline const QString NotHexDigits =
    QStringLiteral("в записи не шестнадцатеричные цифры или их нечётное число");
inline const QString TooShort = QStringLiteral("запись короче пяти байт");
inline const QString WrongLength = QStringLiteral("длина записи не совпадает с числом байт в ней");
inline const QString WrongChecksum = QStringLiteral("неверная контрольная сумма");
inline const QString UnknownType = QStringLiteral("неизвестный тип записи");
inline const QString EndWithData = QStringLiteral("запись конца файла содержит данные");
inline const QString WrongAddressRecord = QStringLiteral("запись адреса должна содержать 2 байта");
inline const QString WrongStartRecord =
    QStringLiteral("запись точки входа должна содержать 4 байта");
inline const QString CrossesSegment = QStringLiteral("данные записи пересекают границу 64 КБ");
// "%1" is the address in hexadecimal.
inline const QString RepeatedAddress = QStringLiteral("адрес %1 уже задан раньше");
inline const QString NoEndRecord = QStringLiteral("нет записи конца файла");
// "%1" is the address in hexadecimal.
inline const QString OutsideBackupAreas = QStringLiteral("адрес %1 вне областей копии градуировки");

}

namespace BackupTexts {
// "%1" is the first address whose byte is missing, in hexadecimal.
inline const QString MissingByte = QStringLiteral("В копии нет байта по адресу %1");
}

namespace DecodeTexts {
// "%1" is the data row counted from 1, "%2" the word in hexadecimal as stored (least
// significant byte first).
inline const QString CoefficientWithoutText =
    QStringLiteral("Коэффициенты, строка %1: байты %2 не получаются ни из какого числа; записано "
                   "их точное значение");
inline const QString ConstantWithoutText = QStringLiteral(
    "Константы, строка %1: байты %2 не получаются ни из какого числа; записано их точное значение");
// "%1" and "%2" are the four bytes of the mask entry and of the block's copy.
inline const QString MaskCopiesDiffer = QStringLiteral(
    "Маска показателей %1 не совпадает с её копией в блоке градуировки %2; взята маска");
inline const QString MaskHasExtraBits = QStringLiteral(
    "В маске показателей %1 установлены биты сверх 27 показателей; они не сохранятся");
inline const QString BlockNotOfServiceMode = QStringLiteral(
    "Блок градуировки начинается с %1, а не с номера режима 10: он стёрт или не записан");
}
