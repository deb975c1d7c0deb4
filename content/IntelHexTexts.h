#pragma once

#include <QString>

// What the user reads about an Intel HEX file, all in one place.
namespace IntelHexTexts {
// "%1" is the line number, "%2" one of the reasons below.
inline const QString LineError = QStringLiteral("Строка %1: %2");

inline const QString NoColon = QStringLiteral("запись не начинается с двоеточия");
inline const QString NotHexDigits = QStringLiteral("в записи не шестнадцатеричные цифры или их нечётное число");
inline const QString TooShort = QStringLiteral("запись короче пяти байт");
inline const QString WrongLength = QStringLiteral("длина записи не совпадает с числом байт в ней");
inline const QString WrongChecksum = QStringLiteral("неверная контрольная сумма");
inline const QString UnknownType = QStringLiteral("неизвестный тип записи");
inline const QString EndWithData = QStringLiteral("запись конца файла содержит данные");
inline const QString WrongAddressRecord = QStringLiteral("запись адреса должна содержать 2 байта");
inline const QString WrongStartRecord = QStringLiteral("запись точки входа должна содержать 4 байта");
inline const QString CrossesSegment = QStringLiteral("данные записи пересекают границу 64 КБ");
// "%1" is the address in hexadecimal.
inline const QString RepeatedAddress = QStringLiteral("адрес %1 уже задан раньше");
inline const QString NoEndRecord = QStringLiteral("нет записи конца файла");
}
