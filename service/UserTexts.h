#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

class ComPortError;
struct BackupFileError;
struct CommandOutcome;
struct DecodeWarning;
struct SerialPortDescription;
struct TableFileGroupError;
struct TableFileReading;
struct TableFileSaveError;

// Every text that the program shows its user, in one place, besides the captions of the
// window's layout (Unit1.ui), the parameter names (ParameterCatalogue) and the display
// template's two entries, which are also what the table files hold (TableEncoders.h).
namespace UserTexts {

// The system's words for a failure (what Qt's errorString() gives), in Russian where the
// system said them in English: the usual file and device errors. Any other text is kept.
QString systemReason(const QString &reason);

// An error that nothing else reports.
inline QString unexpectedError()
{
    return QStringLiteral("Непредвиденная ошибка");
}

// Titles of the two kinds of box.
inline QString confirmTitle()
{
    return QStringLiteral("Подтвердите");
}
inline QString errorTitle()
{
    return QStringLiteral("Ошибка");
}

// Captions of the write command's button.
inline QString writeCaption()
{
    return QStringLiteral("Запись");
}
inline QString stopCaption()
{
    return QStringLiteral("Стоп");
}

// Headings of the parameter tables.
inline QString nameHeading()
{
    return QStringLiteral("Параметр");
}
inline QString valueHeading()
{
    return QStringLiteral("Значение");
}

// Asked before the Write command talks to the analyser; lines end in a bare line feed.
inline QString writeConfirmation()
{
    return QStringLiteral("Вы записываете «Служебную градуировку»\n"
                          "предназначенную для проведения\n"
                          "поверки анализатора  Вирон-7\n"
                          "с использованием комплекта ГСО СТГ 1-СТГ4\n"
                          "Продолжить ?");
}

// Asked by viron7-cli before the Erase command, which the window runs without asking.
inline QString eraseConfirmation()
{
    return QStringLiteral("Вы стираете «Служебную градуировку» в приборе\n"
                          "Продолжить ?");
}
// viron7-cli's question after a confirmation text, and the answers that mean yes.
inline QString confirmationPrompt()
{
    return QStringLiteral(" [y/N] ");
}
inline QStringList confirmingAnswers()
{
    return {QStringLiteral("y"), QStringLiteral("yes"), QStringLiteral("д"), QStringLiteral("да")};
}
// viron7-cli: a command that changes the analyser cannot ask and was not told to go on.
inline QString noTerminalToConfirm()
{
    return QStringLiteral("Нет терминала для подтверждения: команда меняет память прибора; "
                          "чтобы выполнить её без вопроса, укажите --yes");
}
inline QString declined()
{
    return QStringLiteral("Отменено: в прибор ничего не записано");
}
// viron7-cli: Ctrl+C stopped a write after the byte in progress.
inline QString writeInterrupted(int written, int total)
{
    return QStringLiteral("Прервано: записано %1 из %2 байт").arg(written).arg(total);
}
// viron7-cli: the answer to the version query did not repeat its header.
inline QString unrecognisedReply()
{
    return QStringLiteral("Ответ прибора не распознан");
}

// viron7-cli's help for the commands that change the analyser.
inline QString cliWriteDescription()
{
    return QStringLiteral(
        "Записывает «Служебную градуировку» из трёх файлов таблиц, как кнопка «Запись»:\n"
        "проверка версии, кодирование, чтение идентификатора прибора, 326 байт.");
}
inline QString cliEraseDescription()
{
    return QStringLiteral("Стирает «Служебную градуировку» в приборе, как кнопка «Стереть».");
}
inline QString cliTablesOption()
{
    return QStringLiteral("Папка с файлами таблиц (по умолчанию текущая).");
}

// viron7-cli's verify: a differing byte (address in decimal, bytes in hex), how many
// differ, and the month and year a Write stamped into the constants.
QString byteDifference(int address, quint8 analyser, quint8 expected);
inline QString bytesDiffer(int count)
{
    return QStringLiteral("Не совпадают байты: %1").arg(count);
}
inline QString calibrationDate(int month, int year)
{
    return QStringLiteral("Дата градуировки в приборе: %1.%2")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year);
}
inline QString cliVerifyDescription()
{
    return QStringLiteral(
        "Читает служебные области прибора (260-263, 6346-6595, 2152-2223) и сравнивает их с\n"
        "копией ФАЙЛ или с тем, что записала бы «Запись» таблиц из --tables ПАПКА.\n"
        "Идентификатор прибора (2096-2115) не сравнивается: копию другого прибора команда\n"
        "называет сначала отдельно. С таблицами идентификатор в блоке берётся из прибора, а\n"
        "байты даты (2153, 2155) не сравниваются, а выводятся как дата градуировки.\n"
        "Код 0: совпадает, 17: не совпадает.");
}
// verify: the backup is another analyser's (the identities as stored); its bytes are
// listed all the same.
QString verifyOtherAnalyser(const QByteArray &target, const QByteArray &backedUp);
inline QString cliVerifyAfterOption()
{
    return QStringLiteral("Прочитать записанное и сравнить.");
}
inline QString cliNoVerifySource()
{
    return QStringLiteral("Укажите файл копии или --tables ПАПКА, но не оба");
}

// viron7-cli's restore.
inline QString restoreConfirmation()
{
    return QStringLiteral("Вы записываете в прибор «Служебную градуировку» из копии\n"
                          "Продолжить ?");
}
// restore refuses it.
QString otherAnalyser(const QByteArray &target, const QByteArray &backedUp);
inline QString cliRestoreDescription()
{
    return QStringLiteral(
        "Записывает служебные области копии (260-263, 6346-6595, 2152-2223) после проверки\n"
        "версии; идентификатор прибора (2096-2115) не записывается. Копию другого прибора\n"
        "отказывается записывать, пока не указано --other-analyser.");
}
inline QString cliOtherAnalyserOption()
{
    return QStringLiteral(
        "Записать копию другого прибора, взяв в блок идентификатор этого, как «Запись».");
}

// What the commands report.
inline QString versionMismatch()
{
    return QStringLiteral("Версии прибора и программы не совпадают!");
}
inline QString portError()
{
    return QStringLiteral("Ошибка открытия порта");
}
inline QString noAnswer()
{
    return QStringLiteral("Прибор не отвечает");
}
inline QString readError()
{
    return QStringLiteral("Ошибка чтения");
}
inline QString writeError()
{
    return QStringLiteral("Ошибка записи");
}
// viron7-cli: a write failed part-way; the bytes written before stay written.
// possiblyWritten: the address of the byte whose write the analyser did not confirm, or -1.
inline QString writeFailedAfter(int written, int total, int possiblyWritten)
{
    if (possiblyWritten < 0)
        return QStringLiteral("%1: записано %2 из %3 байт")
            .arg(writeError())
            .arg(written)
            .arg(total);
    return QStringLiteral("%1: подтверждено %2 из %3 байт; байт по адресу %4 мог быть записан")
        .arg(writeError())
        .arg(written)
        .arg(total)
        .arg(possiblyWritten);
}
// The Write command refuses tables whose files could not be read at start-up.
inline QString writeRefusedForUnreadFiles(const QStringList &paths)
{
    QStringList lines;
    for (const QString &path : paths)
        lines.append(
            QStringLiteral("Файл \"%1\" не удалось прочитать при запуске программы, и таблица "
                           "в окне взята не из него.")
                .arg(path));
    lines.append(QStringLiteral("Запись не выполнена."));
    return lines.join(QLatin1Char('\n'));
}
inline QString badValue(const QString &rowName)
{
    return QStringLiteral("Неправильное значение ") + rowName;
}

// Start-up: the serial ports could not be listed.
inline QString portListFailed(const QString &why)
{
    return QStringLiteral("Не удалось получить список последовательных портов: %1")
        .arg(systemReason(why));
}
// The port chooser: the chosen port is gone; no port at all.
inline QString absentPort(const QString &name)
{
    return QStringLiteral("%1 (нет)").arg(name);
}
inline QString noSerialPorts()
{
    return QStringLiteral("Нет портов");
}
// What the system says of a port, a part a line: description, maker, serial number, USB
// vendor and product ids (hex, as the system shows them); nothing it does not know.
QStringList portDetails(const SerialPortDescription &port);

// The table files; path as the user knows it, why from the system or below.
inline QString fileMessage(const QString &what, const QString &path, const QString &why)
{
    return QStringLiteral("%1 \"%2\": %3").arg(what, path, systemReason(why));
}
inline QString cannotOpenFile(const QString &path, const QString &why)
{
    return fileMessage(QStringLiteral("Не удалось открыть файл"), path, why);
}
inline QString cannotReadFile(const QString &path, const QString &why)
{
    return fileMessage(QStringLiteral("Не удалось прочитать файл"), path, why);
}
inline QString cannotWriteFile(const QString &path, const QString &why)
{
    return fileMessage(QStringLiteral("Не удалось записать файл"), path, why);
}
inline QString fileNotSaved(const QString &path, const QString &why)
{
    return fileMessage(QStringLiteral("Файл не сохранён"), path, why);
}
// Why a table file was not read or not saved.
inline QString folderInPlaceOfFile()
{
    return QStringLiteral("на месте файла папка");
}
inline QString notARegularFile()
{
    return QStringLiteral("это не обычный файл");
}
inline QString readOnlyFile()
{
    return QStringLiteral("файл только для чтения");
}
inline QString danglingLink()
{
    return QStringLiteral("это ссылка на файл, которого нет");
}
inline QString fileUnreadAtStartUp()
{
    return QStringLiteral(
        "его не удалось прочитать при запуске программы, и таблица в окне взята не "
        "из него; файл оставлен как был");
}
// Closes the start-up box about unread files where "Сохранить" is offered.
inline QString unreadFilesNotOverwritten()
{
    return QStringLiteral("«Сохранить» не перезапишет файлы, которые не удалось прочитать.");
}
inline QString unwritableValue(int row, const QString &rowName, const QString &why)
{
    return QStringLiteral("значение строки %1 (\"%2\") %3").arg(QString::number(row), rowName, why);
}
inline QString valueHoldsLineFeed()
{
    return QStringLiteral("содержит перевод строки");
}
inline QString valueHoldsCharacterOutsideCodePage(const QString &character)
{
    return QStringLiteral("содержит знак \"%1\", которого нет в кодовой странице 1251")
        .arg(character);
}

// viron7-cli: its messages, help and progress. Where the failure is the window's, so is
// the text (portError() and the others above).
inline QString readInterrupted(int done, int total)
{
    return QStringLiteral("Прервано: прочитано %1 из %2 байт").arg(done).arg(total);
}
// backup: what a stopped read leaves, "stopped" the read's message.
inline QString cliNoFileWritten(const QString &stopped)
{
    return QStringLiteral("%1, файл не записан").arg(stopped);
}
// path as the user gave it, why the system's reason.
inline QString fileNotWritten(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось записать файл %1: %2").arg(path, systemReason(why));
}
inline QString fileNotRead(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, systemReason(why));
}
inline QString folderNotMade(const QString &folder)
{
    return QStringLiteral("Не удалось создать папку %1").arg(folder);
}
// The service journal could not take a command's record; the command itself is not
// changed by it. why: the system's reason.
inline QString journalNotWritten(const QString &path, const QString &why)
{
    return QStringLiteral("Журнал не записан: %1 (файл журнала %2)").arg(systemReason(why), path);
}

// viron7-cli's journal: its help, its table and its CSV file.
inline QString cliJournalDescription()
{
    return QStringLiteral(
        "Журнал работы с приборами: каждая запись, стирание, восстановление, копия и сверка\n"
        "обеих программ, от старых к новым. Журнал лежит в %LOCALAPPDATA%\\viron7 (Windows)\n"
        "или ~/.local/share/viron7 (Linux), либо в файле, который называет переменная\n"
        "VIRON7_JOURNAL.");
}
inline QString cliJournalDeviceOption()
{
    return QStringLiteral("Только записи с этим номером прибора.");
}
inline QString cliJournalPortOption()
{
    return QStringLiteral("Только записи с этим портом.");
}
inline QString cliJournalUserOption()
{
    return QStringLiteral("Только записи этого пользователя.");
}
inline QString cliJournalComputerOption()
{
    return QStringLiteral("Только записи с этого компьютера.");
}
inline QString cliUserValue()
{
    return QStringLiteral("имя");
}
inline QString cliJournalIdentityOption()
{
    return QStringLiteral("Только записи прибора с этим идентификатором (20 байт в hex или их "
                          "начало).");
}
inline QString cliJournalSinceOption()
{
    return QStringLiteral("Только записи с этого дня (ГГГГ-ММ-ДД) или момента "
                          "(ГГГГ-ММ-ДДTЧЧ:ММ), по местному времени.");
}
inline QString cliJournalCsvOption()
{
    return QStringLiteral("Записать найденное в файл CSV для Excel (кодовая страница 1251, "
                          "разделитель \";\").");
}
inline QString cliHexValue()
{
    return QStringLiteral("hex");
}
inline QString cliDateValue()
{
    return QStringLiteral("дата");
}
inline QString cliBadIdentity()
{
    return QStringLiteral("Идентификатор задаётся шестнадцатеричными цифрами, например "
                          "a0a1a2");
}
inline QString cliBadSince()
{
    return QStringLiteral("Дата задаётся как ГГГГ-ММ-ДД или ГГГГ-ММ-ДДTЧЧ:ММ, например "
                          "2026-12-01");
}
inline QString cliJsonAndCsv()
{
    return QStringLiteral("Укажите --json или --csv, но не оба");
}
inline QString cliCsvFileExists(const QString &path)
{
    return QStringLiteral("Файл %1 уже есть; чтобы заменить его, укажите --force").arg(path);
}
// The journal's word for a command the closing of the window cut short; nobody saw it.
inline QString closedDuringCommand()
{
    return QStringLiteral("Окно закрыто во время команды");
}
// The lines of the journal that a crash or a full disk cut short, left out.
inline QString journalDamagedLines(int count)
{
    return QStringLiteral("Пропущены повреждённые строки журнала: %1").arg(count);
}
inline QString journalNoRecords(const QString &path)
{
    return QStringLiteral("В журнале %1 нет таких записей").arg(path);
}
// The headings of the journal's columns in its table and its CSV file.
QString journalColumnTime();
QString journalColumnOffset();
QString journalColumnUtcTime();
QString journalColumnProgram();
QString journalColumnProgramVersion();
QString journalColumnUser();
QString journalColumnComputer();
QString journalColumnCommand();
QString journalColumnPort();
QString journalColumnDevice();
QString journalColumnVersion();
QString journalColumnAnalyserVersion();
QString journalColumnIdentity();
QString journalColumnFiles();
QString journalColumnOutput();
QString journalColumnTransfer();
QString journalColumnBytes();
QString journalColumnSha256();
QString journalColumnOutcome();
QString journalColumnSaid();
QString journalColumnBytesDone();
QString journalColumnBytesTotal();
QString journalColumnDifferences();
QString journalColumnPlannedBytes();
QString journalColumnPlannedSha256();
QString journalColumnPossiblyWritten();
inline QString journalDone()
{
    return QStringLiteral("выполнено");
}
inline QString journalNotDone()
{
    return QStringLiteral("не выполнено");
}
inline QString journalMatch()
{
    return QStringLiteral("совпадает");
}
inline QString journalNoFile()
{
    return QStringLiteral("нет файла");
}
inline QString journalTableEdited()
{
    return QStringLiteral("таблица изменена в окне и не сохранена");
}
inline QString journalSent()
{
    return QStringLiteral("отправлено");
}
inline QString journalRead()
{
    return QStringLiteral("прочитано");
}

// write, verify: "%1" the folder given with --tables.
inline QString cliNoTablesFolder(const QString &folder)
{
    return QStringLiteral("Папка таблиц %1 не найдена; в прибор ничего не отправлено").arg(folder);
}
inline QString cliTablesPathNotFolder(const QString &path)
{
    return QStringLiteral("%1 не папка: укажите в --tables папку с файлами таблиц; в прибор ничего "
                          "не отправлено")
        .arg(path);
}
// backup: the file is there already; nothing has been read yet.
// backup, journal --csv: what is at the file's place cannot be replaced; why as
// folderInPlaceOfFile() and the others. Nothing has been read yet.
inline QString cliFileNotReplaceable(const QString &path, const QString &why)
{
    return QStringLiteral("Файл %1 нельзя заменить: %2; укажите другой файл").arg(path, why);
}
inline QString cliFileIsJournal(const QString &path)
{
    return QStringLiteral("Файл %1 — журнал обслуживания, его нельзя заменить; укажите другой "
                          "файл")
        .arg(path);
}
// decode --force: table files that are no files to replace, each "name: why".
inline QString cliTableFilesNotReplaceable(const QString &folder, const QStringList &files)
{
    return QStringLiteral("В папке %1 нельзя заменить файлы таблиц: %2; файлы не записаны")
        .arg(folder, files.join(QStringLiteral(", ")));
}
// A backup is an Intel HEX file of about a kilobyte; a file far larger is not read whole.
inline QString backupTooLarge(int limitMiB)
{
    return QStringLiteral("файл больше %1 МиБ, а копия градуировки занимает около 1 КиБ")
        .arg(limitMiB);
}
inline QString cliBackupFileExists(const QString &path)
{
    return QStringLiteral("Файл %1 уже есть, и он может быть единственной копией градуировки; "
                          "чтобы заменить его, укажите --force")
        .arg(path);
}
inline QString cliNoFolderForFile(const QString &folder)
{
    return QStringLiteral("Папки %1 нет; копия не снята").arg(folder);
}
inline QString cliFolderNotWritable(const QString &folder, const QString &why)
{
    return QStringLiteral("В папку %1 нельзя записать файл: %2; копия не снята")
        .arg(folder, systemReason(why));
}
// decode: the table files that are there already; nothing has been written.
inline QString cliTableFilesExist(const QString &folder, const QStringList &names)
{
    return QStringLiteral("В папке %1 уже есть файлы таблиц: %2; чтобы заменить их, укажите "
                          "--force")
        .arg(folder, names.join(QStringLiteral(", ")));
}
inline QString cliTableFilesNotWrittenInterrupted()
{
    return QStringLiteral("Прервано: файлы таблиц не записаны, папка оставлена как была");
}
inline QString cliForceOption()
{
    return QStringLiteral("Заменить существующие файлы.");
}
// why: the reader's message.
inline QString notABackup(const QString &path, const QString &why)
{
    return QStringLiteral("Файл %1 не является копией градуировки: %2").arg(path, why);
}
inline QString unexpectedErrorWith(const QString &why)
{
    return QStringLiteral("%1: %2").arg(unexpectedError(), why);
}

// Command line.
inline QString cliProgramDescription()
{
    return QStringLiteral(
        "Сервисная программа анализатора Вирон-7 для командной строки.\n"
        "Справка по команде: viron7-cli КОМАНДА --help\n"
        "Код завершения: 0 успех, 1 непредвиденная ошибка, 2 ошибка в командной строке,\n"
        "3 ошибка открытия порта, 4 прибор не отвечает, 5 ответ не распознан,\n"
        "6 версия не подходит, 7 ошибка чтения, 8 прервано (Ctrl+C), 9 ошибка файла,\n"
        "10 файл не является копией, 11 таблицы записаны с предупреждениями, 12 ошибка порта,\n"
        "13 ошибка записи, 14 неправильное значение в таблице, 15 нет подтверждения (нет "
        "терминала\n"
        "и нет --yes), 16 отменено пользователем, 17 память прибора не совпадает,\n"
        "18 копия другого прибора, 19 нет папки таблиц, 20 файл уже есть (нет --force),\n"
        "21 не все приборы пакета: итог каждого в сводке.");
}
// Each command's line in the program's help, after its name.
inline QString cliPortsSummary()
{
    return QStringLiteral("список портов");
}
inline QString cliVersionSummary()
{
    return QStringLiteral("версия прибора");
}
inline QString cliBackupSummary()
{
    return QStringLiteral("копия градуировки из прибора в файл Intel HEX");
}
inline QString cliDecodeSummary()
{
    return QStringLiteral("файлы таблиц из копии");
}
inline QString cliWriteSummary()
{
    return QStringLiteral("запись служебной градуировки из файлов таблиц");
}
inline QString cliEraseSummary()
{
    return QStringLiteral("стирание служебной градуировки");
}
inline QString cliVerifySummary()
{
    return QStringLiteral("сравнение памяти прибора с копией или с таблицами");
}
inline QString cliRestoreSummary()
{
    return QStringLiteral("запись служебных областей из копии");
}
inline QString cliJournalSummary()
{
    return QStringLiteral("журнал работы с приборами");
}
inline QString cliHelpOption()
{
    return QStringLiteral("Эта справка.");
}
inline QString cliVersionOption()
{
    return QStringLiteral("Версия программы.");
}
// What --version prints: the program's name, the product's version and, for a build from
// a git checkout, its commit.
QString programVersion(const QString &program);
inline QString cliCommandArgument()
{
    return QStringLiteral("команда");
}
inline QString cliPortOption()
{
    return QStringLiteral("Последовательный порт, как в списке команды ports. Команды backup, "
                          "write, erase, verify и restore\nберут несколько портов (-p COM3 -p "
                          "COM4 или -p COM3,COM4) и работают с ними одновременно.");
}
inline QString cliPortValue()
{
    return QStringLiteral("порт");
}
inline QString cliDeviceOption()
{
    return QStringLiteral("Номер прибора, от 1 до 65535 (по умолчанию 1). Команды backup, write, "
                          "erase, verify\nи restore берут список (-d 1,2,5-8): на каждом порту "
                          "приборы по очереди.");
}
inline QString cliDeviceValue()
{
    return QStringLiteral("номер");
}
inline QString cliJsonOption()
{
    return QStringLiteral("Каждый результат одним объектом JSON на стандартный вывод.");
}
inline QString cliYesOption()
{
    return QStringLiteral("Не спрашивать подтверждения команд, меняющих память прибора.");
}
inline QString cliBackupFile()
{
    return QStringLiteral("Файл копии (Intel HEX). В имени {port}, {device} и {identity} "
                          "заменяются\nпортом, номером и идентификатором прибора.");
}
inline QString cliOutputFolderOption()
{
    return QStringLiteral("Папка для файлов таблиц.");
}
inline QString cliFileValue()
{
    return QStringLiteral("файл");
}
// How the help shows a file that may be left out.
inline QString cliOptionalFileSyntax()
{
    return QStringLiteral("[файл]");
}
inline QString cliFolderValue()
{
    return QStringLiteral("папка");
}
inline QString cliSeparatorOption()
{
    return QStringLiteral(
        "Десятичный разделитель в файлах таблиц (по умолчанию из региональных настроек).");
}
inline QString cliSeparatorValue()
{
    return QStringLiteral("символ");
}

inline QString cliPortsDescription()
{
    return QStringLiteral("Список последовательных портов, по одному в строке, с тем, что "
                          "система сообщает о каждом.");
}
inline QString cliVersionDescription()
{
    return QStringLiteral("Версия прибора.");
}
inline QString cliBackupDescription()
{
    return QStringLiteral("Читает из прибора идентификатор (2096-2115) и служебные области "
                          "(260-263, 6346-6595, 2152-2223)\n"
                          "в файл Intel HEX; номер прибора, версия, дата и время записываются "
                          "строкой после записи конца файла.");
}
inline QString cliDecodeDescription()
{
    return QStringLiteral("Превращает копию в три файла таблиц: \"Коэффициенты1.txt\", "
                          "\"Тест.txt\", \"Показатели.txt\".");
}

inline QString cliNoCommand()
{
    return QStringLiteral("Не указана команда. Справка: viron7-cli --help");
}
inline QString cliUnknownCommand(const QString &command)
{
    return QStringLiteral("Неизвестная команда %1. Справка: viron7-cli --help").arg(command);
}
inline QString cliBadDevice()
{
    return QStringLiteral("Номер прибора должен быть целым числом от 1 до 65535");
}
inline QString cliBadDeviceList()
{
    return QStringLiteral("Номера приборов: числа от 1 до 65535 и промежутки через запятую, "
                          "например 1,2,5-8");
}
inline QString cliRepeatedDevice(int device)
{
    return QStringLiteral("Номер прибора %1 указан дважды").arg(device);
}
inline QString cliRepeatedPort(const QString &port)
{
    return QStringLiteral("Порт %1 указан дважды").arg(port);
}
inline QString cliEmptyPortName()
{
    return QStringLiteral("Пустое имя порта в списке -p");
}
inline QString cliOneAnalyserOnly(const QString &command)
{
    return QStringLiteral("Команда %1 работает с одним прибором: один порт -p и один номер -d")
        .arg(command);
}
// A batch's backup files would fall on one another: name is one that two analysers get.
inline QString cliPatternNotDistinct(const QString &pattern, const QString &name)
{
    return QStringLiteral("У приборов пакета совпадут файлы по шаблону %1 (%2 у двух приборов): "
                          "добавьте в имя {port}, {device} или {identity} так, чтобы имена "
                          "различались")
        .arg(pattern, name);
}
// ... known only once the identities are read: this analyser's backup is not made.
inline QString cliBatchFileTaken(const QString &path)
{
    return QStringLiteral("Файл %1 уже получил другой прибор пакета с тем же идентификатором; "
                          "копия этого прибора не снята, чтобы не потерять ни одной")
        .arg(path);
}
inline QString cliIdentityInFolder(const QString &pattern)
{
    return QStringLiteral("{identity} может стоять только в имени файла, не в папке: %1")
        .arg(pattern);
}
inline QString cliNoPort()
{
    return QStringLiteral("Не указан порт: -p ИМЯ (список: viron7-cli ports)");
}
inline QString cliNoOutputFile()
{
    return QStringLiteral("Не указан файл копии: -o ФАЙЛ");
}
inline QString cliNoOutputFolder()
{
    return QStringLiteral("Не указана папка для таблиц: -o ПАПКА");
}
inline QString cliNoBackupFile()
{
    return QStringLiteral("Не указан файл копии");
}
inline QString cliExtraArguments(const QStringList &arguments)
{
    return QStringLiteral("Лишние аргументы: %1").arg(arguments.join(QLatin1Char(' ')));
}
inline QString cliBadSeparator()
{
    return QStringLiteral("Десятичный разделитель должен быть одним знаком, не цифрой, не знаком "
                          "числа, не E и не пробелом");
}

// Progress on a terminal.
inline QString cliProgress(int done, int total, const QString &secondsLeft)
{
    return QStringLiteral("%1 из %2 байт, осталось %3 с").arg(done).arg(total).arg(secondsLeft);
}

// A batch: several analysers at once, on several ports or device numbers.
// The one question before a batch that changes the analysers: which ones, then the
// command's own question.
inline QString cliBatchConfirmation(const QString &question, int analysers,
                                    const QStringList &ports, const QString &devices)
{
    return QStringLiteral("Приборов: %1\nПорты: %2\nНомера приборов: %3\n%4")
        .arg(analysers)
        .arg(ports.join(QStringLiteral(", ")), devices, question);
}
inline QString cliBatchProgressWaiting()
{
    return QStringLiteral("ждёт");
}
// A port's line: the analyser it is at (ordinal of count on that port) and its progress.
inline QString cliBatchAnalyserOnPort(const QString &port, int device, int ordinal, int count)
{
    return QStringLiteral("%1 прибор %2 (%3 из %4)").arg(port).arg(device).arg(ordinal).arg(count);
}
inline QString cliBatchPortDone()
{
    return QStringLiteral("закончено");
}
inline QString cliBatchNotStarted()
{
    return QStringLiteral("Не начато: прервано (Ctrl+C)");
}
inline QString cliBatchSucceeded()
{
    return QStringLiteral("готово");
}
inline QString cliBatchHeading()
{
    return QStringLiteral("Порт|Прибор|Идентификатор|Байты|Время, с|Статус|Итог");
}
// An analyser's message on standard error, said of which analyser.
inline QString cliBatchAnalyserMessage(const QString &port, int device, const QString &message)
{
    return QStringLiteral("%1, прибор %2: %3").arg(port).arg(device).arg(message);
}
// Standard output refused a result (why: the system's words); the command goes on.
inline QString cliOutputLost(const QString &why)
{
    return QStringLiteral("Стандартный вывод недоступен (%1): результаты больше не выводятся, "
                          "команда продолжается")
        .arg(systemReason(why));
}
inline QString cliBatchTotals(int succeeded, int analysers)
{
    return QStringLiteral("Успешно: %1 из %2").arg(succeeded).arg(analysers);
}

// A serial-port library error during the version query: the port as chosen, what failed
// and the library's own words.
QString versionQueryPortError(const QString &port, const ComPortError &error);

// Why a table file was not read whole, path as the user knows it.
QString tableFileNotRead(const QString &path, const TableFileReading &reading);
// Why a table file was not saved, with the system's words where it gave any.
QString tableFileSaveError(const TableFileSaveError &error);
// Why the three table files of a decode were not put in their folder.
QString tableFileGroupError(const TableFileGroupError &error);

// Why a file is no backup: the line and its fault, or the first byte it leaves out.
QString backupFileError(const BackupFileError &error);
// What decode tells about tables a Write would not give back byte for byte.
QString decodeWarning(const DecodeWarning &warning);

// How viron7-cli and the service journal word a command's end: with the bytes a stopped
// or failed transfer got through, and where the window shows nothing.
QString commandLineMessage(const CommandOutcome &outcome);

// The message for an exception caught at a command's or a handler's entry, where the
// catcher knows nothing more about it.
QString messageFor(const std::exception &error);

}
