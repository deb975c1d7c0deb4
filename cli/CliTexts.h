#pragma once

#include <QString>

// Everything viron7-cli says to the user. Where the failure is the window's, so is the
// text.
namespace CliTexts {
// The window's texts.
inline const QString PortError = QStringLiteral("Ошибка открытия порта");
inline const QString NoAnswer = QStringLiteral("Прибор не отвечает");
inline const QString VersionMismatch = QStringLiteral("Версии прибора и программы не совпадают!");
inline const QString ReadError = QStringLiteral("Ошибка чтения");

// The window shows nothing for these; a script needs to be told.
inline const QString UnrecognisedReply = QStringLiteral("Ответ прибора не распознан");
// "%1" is the serial-port library's own description.
inline const QString PortLibraryError = QStringLiteral("Ошибка порта: %1");
// "%1" bytes done, "%2" bytes in all.
inline const QString ReadInterrupted = QStringLiteral("Прервано: прочитано %1 из %2 байт, файл не записан");
// "%1" the file, "%2" the system's reason.
inline const QString FileNotWritten = QStringLiteral("Не удалось записать файл %1: %2");
inline const QString FileNotRead = QStringLiteral("Не удалось прочитать файл %1: %2");
inline const QString FolderNotMade = QStringLiteral("Не удалось создать папку %1");
// "%1" the file, "%2" the reader's message.
inline const QString BadBackup = QStringLiteral("Файл %1 не является копией градуировки: %2");
inline const QString Unexpected = QStringLiteral("Непредвиденная ошибка: %1");

// Command line.
inline const QString ProgramDescription = QStringLiteral(
    "Сервисная программа анализатора Вирон-7 для командной строки.\n"
    "Справка по команде: viron7-cli КОМАНДА --help\n"
    "Код завершения: 0 успех, 1 непредвиденная ошибка, 2 ошибка в командной строке,\n"
    "3 ошибка открытия порта, 4 прибор не отвечает, 5 ответ не распознан,\n"
    "6 версия не подходит, 7 ошибка чтения, 8 прервано (Ctrl+C), 9 ошибка файла,\n"
    "10 файл не является копией, 11 таблицы записаны с предупреждениями, 12 ошибка порта,\n"
    "13 ошибка записи, 14 неправильное значение в таблице, 15 нет подтверждения (нет терминала\n"
    "и нет --yes), 16 отменено пользователем, 17 память прибора не совпадает,\n"
    "18 копия другого прибора.");
inline const QString CommandList = QStringLiteral(
    "ports    список портов\n"
    "version  версия прибора\n"
    "backup   копия градуировки из прибора в файл Intel HEX\n"
    "decode   файлы таблиц из копии\n"
    "write    запись служебной градуировки из файлов таблиц\n"
    "erase    стирание служебной градуировки\n"
    "verify   сравнение памяти прибора с копией или с таблицами\n"
    "restore  запись служебных областей из копии");
inline const QString HelpOption = QStringLiteral("Эта справка.");
inline const QString CommandArgument = QStringLiteral("команда");
inline const QString PortOption = QStringLiteral("Последовательный порт, как в списке команды ports.");
inline const QString PortValue = QStringLiteral("порт");
inline const QString DeviceOption = QStringLiteral("Номер прибора, от 1 до 65535 (по умолчанию 1).");
inline const QString DeviceValue = QStringLiteral("номер");
inline const QString JsonOption = QStringLiteral("Каждый результат одним объектом JSON на стандартный вывод.");
inline const QString YesOption = QStringLiteral("Не спрашивать подтверждения команд, меняющих память прибора.");
inline const QString OutputFileOption = QStringLiteral("Файл копии (Intel HEX).");
inline const QString OutputFolderOption = QStringLiteral("Папка для файлов таблиц.");
inline const QString FileValue = QStringLiteral("файл");
inline const QString FolderValue = QStringLiteral("папка");
inline const QString SeparatorOption = QStringLiteral(
    "Десятичный разделитель в файлах таблиц (по умолчанию из региональных настроек).");
inline const QString SeparatorValue = QStringLiteral("символ");
inline const QString BackupFileArgument = QStringLiteral("Файл копии (Intel HEX).");

inline const QString PortsDescription = QStringLiteral("Список последовательных портов, по одному в строке.");
inline const QString VersionDescription = QStringLiteral("Версия прибора.");
inline const QString BackupDescription = QStringLiteral(
    "Читает из прибора идентификатор (2096-2115) и служебные области (260-263, 6346-6595, 2152-2223)\n"
    "в файл Intel HEX; номер прибора, версия, дата и время записываются строкой после записи конца файла.");
inline const QString DecodeDescription = QStringLiteral(
    "Превращает копию в три файла таблиц: \"Коэффициенты1.txt\", \"Тест.txt\", \"Показатели.txt\".");

inline const QString NoCommand = QStringLiteral("Не указана команда. Справка: viron7-cli --help");
// "%1" the command as given.
inline const QString UnknownCommand = QStringLiteral("Неизвестная команда %1. Справка: viron7-cli --help");
inline const QString BadDevice = QStringLiteral("Номер прибора должен быть целым числом от 1 до 65535");
inline const QString NoPort = QStringLiteral("Не указан порт: -p ИМЯ (список: viron7-cli ports)");
inline const QString NoOutputFile = QStringLiteral("Не указан файл копии: -o ФАЙЛ");
inline const QString NoOutputFolder = QStringLiteral("Не указана папка для таблиц: -o ПАПКА");
inline const QString NoBackupFile = QStringLiteral("Не указан файл копии");
inline const QString ExtraArguments = QStringLiteral("Лишние аргументы: %1");
inline const QString BadSeparator = QStringLiteral(
    "Десятичный разделитель должен быть одним знаком, не цифрой, не знаком числа, не E и не пробелом");

// Progress on a terminal: "%1" bytes done, "%2" in all, "%3" seconds left.
inline const QString Progress = QStringLiteral("%1 из %2 байт, осталось %3 с");
}
