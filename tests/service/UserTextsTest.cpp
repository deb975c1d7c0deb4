// The words for what the content layer reports as codes: addresses and bytes as a service
// engineer reads them, and no code left without its own words; what the system says of a
// serial port; and the exact words of every text, which the other tests take from UserTexts.
#include "BackupFile.h"
#include "ComPort.h"
#include "CommandOutcome.h"
#include "SerialPortDescription.h"
#include "TableDecoder.h"
#include "TableFileGroupSaving.h"
#include "TableFileReading.h"
#include "TableFileSaving.h"
#include "UserTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>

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
        {"nothing known", {QStringLiteral("ttyS0"), {}, {}, {}, {}, {}, {}}, {}},
        {"a USB adapter",
         {QStringLiteral("COM5"),
          QStringLiteral("USB Serial Port"),
          QStringLiteral("FTDI"),
          QStringLiteral("A50285BI"),
          quint16(0x0403),
          quint16(0x6001),
          {}},
         {QStringLiteral("USB Serial Port"),
          QStringLiteral("изготовитель: FTDI"),
          QStringLiteral("серийный номер: A50285BI"),
          QStringLiteral("USB VID 0403, PID 6001")}},
        {"a vendor id alone, small",
         {QStringLiteral("COM6"), {}, {}, {}, quint16(0x1a), {}, {}},
         {QStringLiteral("USB VID 001A")}},
        {"a description alone",
         {QStringLiteral("COM1"), QStringLiteral("Communications Port"), {}, {}, {}, {}, {}},
         {QStringLiteral("Communications Port")}},
        // 347 exchanges of 5.12 s on the wire, each waiting up to one more period.
        {"an FTDI adapter at its default latency",
         {QStringLiteral("COM7"), {}, {}, {}, quint16(0x0403), {}, 16},
         {QStringLiteral("USB VID 0403"), UserTexts::adapterLatency(16, 10.672, 5.12)}},
        {"an FTDI adapter at 3 ms",
         {QStringLiteral("COM7"), {}, {}, {}, {}, {}, 3},
         {UserTexts::adapterLatency(3, 6.161, 5.12)}},
        {"an FTDI adapter set as it should be",
         {QStringLiteral("COM8"), {}, {}, {}, {}, {}, 2},
         {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserTexts::portDetails(c.port), c.parts) << c.name;
}

// Each text in the words the user has always seen, a row a text: rewording one is a change
// of UserTexts and of its row here, since every other test compares with UserTexts.
TEST(UserTexts, SayEachTextInItsExactWords)
{
    const QString path = QStringLiteral("C:\\t\\Тест.txt");
    const QString why = QStringLiteral("причина");
    const auto lineFault = [](IntelHexError::Kind kind) {
        return UserTexts::backupFileError({BackupFileError::BadLine, {kind, 1, 0x844}, 0});
    };
    const struct
    {
        QString text;
        const char *words;
    } texts[] = {
        {UserTexts::unexpectedError(), "Непредвиденная ошибка"},
        {UserTexts::confirmTitle(), "Подтвердите"},
        {UserTexts::errorTitle(), "Ошибка"},
        {UserTexts::writeCaption(), "Запись"},
        {UserTexts::stopCaption(), "Стоп"},
        {UserTexts::nameHeading(), "Параметр"},
        {UserTexts::valueHeading(), "Значение"},
        {UserTexts::writeConfirmation(),
         "Вы записываете «Служебную градуировку»\n"
         "предназначенную для проведения\n"
         "поверки анализатора  Вирон-7\n"
         "с использованием комплекта ГСО СТГ 1-СТГ4\n"
         "Продолжить ?"},
        {UserTexts::eraseConfirmation(),
         "Вы стираете «Служебную градуировку» в приборе\n"
         "Продолжить ?"},
        {UserTexts::confirmationPrompt(), " [y/N] "},
        {UserTexts::confirmingAnswers().join(QLatin1Char('|')), "y|yes|д|да"},
        {UserTexts::noTerminalToConfirm(),
         "Нет терминала для подтверждения: команда меняет память прибора; "
         "чтобы выполнить её без вопроса, укажите --yes"},
        {UserTexts::declined(), "Отменено: в прибор ничего не записано"},
        {UserTexts::writeInterrupted(50, 326), "Прервано: записано 50 из 326 байт"},
        {UserTexts::unrecognisedReply(), "Ответ прибора не распознан"},
        {UserTexts::cliWriteDescription(),
         "Записывает «Служебную градуировку» из трёх файлов таблиц, как кнопка «Запись»:\n"
         "проверка версии, кодирование, чтение идентификатора прибора, 326 байт."},
        {UserTexts::cliEraseDescription(),
         "Стирает «Служебную градуировку» в приборе, как кнопка «Стереть»."},
        {UserTexts::cliTablesOption(), "Папка с файлами таблиц (по умолчанию текущая)."},
        {UserTexts::byteDifference(6400, 0x11, 0xEE), "6400: в приборе 11, ожидается EE"},
        {UserTexts::bytesDiffer(3), "Не совпадают байты: 3"},
        {UserTexts::calibrationDate(1, 2023), "Дата градуировки в приборе: 01.2023"},
        {UserTexts::cliVerifyDescription(),
         "Читает служебные области прибора (260-263, 6346-6595, 2152-2223) и сравнивает их с\n"
         "копией ФАЙЛ или с тем, что записала бы «Запись» таблиц из --tables ПАПКА.\n"
         "Идентификатор прибора (2096-2115) не сравнивается: копию другого прибора команда\n"
         "называет сначала отдельно. С таблицами идентификатор в блоке берётся из прибора, а\n"
         "байты даты (2153, 2155) не сравниваются, а выводятся как дата градуировки.\n"
         "Код 0: совпадает, 17: не совпадает."},
        {UserTexts::verifyOtherAnalyser(QByteArray::fromHex("11a1"), QByteArray::fromHex("a0a1")),
         "Копия снята с другого прибора: идентификатор прибора 11 A1, в копии A0 A1"},
        {UserTexts::cliVerifyAfterOption(), "Прочитать записанное и сравнить."},
        {UserTexts::cliNoVerifySource(), "Укажите файл копии или --tables ПАПКА, но не оба"},
        {UserTexts::restoreConfirmation(),
         "Вы записываете в прибор «Служебную градуировку» из копии\n"
         "Продолжить ?"},
        {UserTexts::otherAnalyser(QByteArray::fromHex("11a1"), QByteArray::fromHex("a0a1")),
         "Копия снята с другого прибора: идентификатор прибора 11 A1, в копии A0 A1; в прибор "
         "ничего не записано. Чтобы записать её в этот прибор, укажите --other-analyser"},
        {UserTexts::cliRestoreDescription(),
         "Записывает служебные области копии (260-263, 6346-6595, 2152-2223) после проверки\n"
         "версии; идентификатор прибора (2096-2115) не записывается. Копию другого прибора\n"
         "отказывается записывать, пока не указано --other-analyser."},
        {UserTexts::cliOtherAnalyserOption(),
         "Записать копию другого прибора, взяв в блок идентификатор этого, как «Запись»."},
        {UserTexts::versionMismatch(), "Версии прибора и программы не совпадают!"},
        {UserTexts::portError(), "Ошибка открытия порта"},
        {UserTexts::noAnswer(), "Прибор не отвечает"},
        {UserTexts::readError(), "Ошибка чтения"},
        {UserTexts::writeError(), "Ошибка записи"},
        {UserTexts::writeFailedAfter(100, 326, -1), "Ошибка записи: записано 100 из 326 байт"},
        {UserTexts::writeFailedAfter(100, 326, 6442),
         "Ошибка записи: подтверждено 100 из 326 байт; байт по адресу 6442 мог "
         "быть записан"},
        {UserTexts::writeRefusedForUnreadFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}),
         "Файл \"a.txt\" не удалось прочитать при запуске программы, и таблица в окне взята "
         "не из него.\nФайл \"b.txt\" не удалось прочитать при запуске программы, и таблица в "
         "окне взята не из него.\nЗапись не выполнена."},
        {UserTexts::badValue(QStringLiteral("K0 спирт")), "Неправильное значение K0 спирт"},
        {UserTexts::portListFailed(why),
         "Не удалось получить список последовательных портов: причина"},
        {UserTexts::absentPort(QStringLiteral("COM5")), "COM5 (нет)"},
        {UserTexts::noSerialPorts(), "Нет портов"},
        {UserTexts::cannotOpenFile(path, why),
         "Не удалось открыть файл \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::cannotReadFile(path, why),
         "Не удалось прочитать файл \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::cannotWriteFile(path, why),
         "Не удалось записать файл \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::fileNotSaved(path, why), "Файл не сохранён \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::folderInPlaceOfFile(), "на месте файла папка"},
        {UserTexts::notARegularFile(), "это не обычный файл"},
        {UserTexts::readOnlyFile(), "файл только для чтения"},
        {UserTexts::danglingLink(), "это ссылка на файл, которого нет"},
        {UserTexts::fileUnreadAtStartUp(),
         "его не удалось прочитать при запуске программы, и таблица в окне взята не "
         "из него; файл оставлен как был"},
        {UserTexts::unreadFilesNotOverwritten(),
         "«Сохранить» не перезапишет файлы, которые не удалось прочитать."},
        {UserTexts::unwritableValue(6, QStringLiteral("CONSTтест_максА1"), why),
         "значение строки 6 (\"CONSTтест_максА1\") причина"},
        {UserTexts::valueHoldsLineFeed(), "содержит перевод строки"},
        {UserTexts::valueHoldsCharacterOutsideCodePage(QStringLiteral("α")),
         "содержит знак \"α\", которого нет в кодовой странице 1251"},
        {UserTexts::readInterrupted(40, 346), "Прервано: прочитано 40 из 346 байт"},
        {UserTexts::cliNoFileWritten(UserTexts::readInterrupted(40, 346)),
         "Прервано: прочитано 40 из 346 байт, файл не записан"},
        {UserTexts::fileNotWritten(QStringLiteral("b.hex"), why),
         "Не удалось записать файл b.hex: причина"},
        {UserTexts::fileNotRead(QStringLiteral("b.hex"), why),
         "Не удалось прочитать файл b.hex: причина"},
        {UserTexts::folderNotMade(QStringLiteral("/j")), "Не удалось создать папку /j"},
        {UserTexts::journalNotWritten(QStringLiteral("/j/journal.jsonl"), why),
         "Журнал не записан: причина (файл журнала /j/journal.jsonl)"},
        {UserTexts::cliJournalDescription(),
         "Журнал работы с приборами: каждая запись, стирание, восстановление, копия и сверка\n"
         "обеих программ, от старых к новым. Журнал лежит в %LOCALAPPDATA%\\viron7 (Windows)\n"
         "или ~/.local/share/viron7 (Linux), либо в файле, который называет переменная\n"
         "VIRON7_JOURNAL."},
        {UserTexts::cliJournalDeviceOption(),
         "Только записи с этим номером прибора; несколько -d: с любым из них."},
        {UserTexts::cliJournalPortOption(),
         "Только записи с этим портом; несколько -p: с любым из них."},
        {UserTexts::cliJournalUserOption(), "Только записи этого пользователя."},
        {UserTexts::cliJournalComputerOption(), "Только записи с этого компьютера."},
        {UserTexts::cliUserValue(), "имя"},
        {UserTexts::cliJournalIdentityOption(),
         "Только записи прибора с этим идентификатором (20 байт в hex или их "
         "начало)."},
        {UserTexts::cliJournalSinceOption(),
         "Только записи с этого дня (ГГГГ-ММ-ДД) или момента "
         "(ГГГГ-ММ-ДДTЧЧ:ММ), по местному времени."},
        {UserTexts::cliJournalCsvOption(),
         "Записать найденное в файл CSV для Excel (кодовая страница 1251, "
         "разделитель \";\")."},
        {UserTexts::cliHexValue(), "hex"},
        {UserTexts::cliDateValue(), "дата"},
        {UserTexts::cliBadIdentity(),
         "Идентификатор задаётся шестнадцатеричными цифрами, например "
         "a0a1a2"},
        {UserTexts::cliBadSince(),
         "Дата задаётся как ГГГГ-ММ-ДД или ГГГГ-ММ-ДДTЧЧ:ММ, например "
         "2026-12-01"},
        {UserTexts::cliJsonAndCsv(), "Укажите --json или --csv, но не оба"},
        {UserTexts::cliCsvFileExists(QStringLiteral("j.csv")),
         "Файл j.csv уже есть; чтобы заменить его, укажите --force"},
        {UserTexts::closedDuringCommand(), "Окно закрыто во время команды"},
        {UserTexts::journalDamagedLines(2), "Пропущены повреждённые строки журнала: 2"},
        {UserTexts::journalNoRecords(QStringLiteral("/j/journal.jsonl")),
         "В журнале /j/journal.jsonl нет таких записей"},
        {UserTexts::journalColumnTime(), "Время"},
        {UserTexts::journalColumnOffset(), "Смещение от UTC"},
        {UserTexts::journalColumnUtcTime(), "Время UTC"},
        {UserTexts::journalColumnProgram(), "Программа"},
        {UserTexts::journalColumnProgramVersion(), "Версия программы"},
        {UserTexts::journalColumnUser(), "Пользователь"},
        {UserTexts::journalColumnComputer(), "Компьютер"},
        {UserTexts::journalColumnCommand(), "Команда"},
        {UserTexts::journalColumnPort(), "Порт"},
        {UserTexts::journalColumnDevice(), "Прибор"},
        {UserTexts::journalColumnVersion(), "Версия"},
        {UserTexts::journalColumnAnalyserVersion(), "Версия прибора"},
        {UserTexts::journalColumnIdentity(), "Идентификатор"},
        {UserTexts::journalColumnFiles(), "Файлы"},
        {UserTexts::journalColumnOutput(), "Файл копии"},
        {UserTexts::journalColumnTransfer(), "Передача"},
        {UserTexts::journalColumnBytes(), "Байт"},
        {UserTexts::journalColumnSha256(), "SHA-256 байт"},
        {UserTexts::journalColumnOutcome(), "Исход"},
        {UserTexts::journalColumnSaid(), "Итог"},
        {UserTexts::journalColumnBytesDone(), "Выполнено байт"},
        {UserTexts::journalColumnBytesTotal(), "Всего байт"},
        {UserTexts::journalColumnDifferences(), "Различий"},
        {UserTexts::journalColumnPlannedBytes(), "Запланировано байт"},
        {UserTexts::journalColumnPlannedSha256(), "SHA-256 запланированных байт"},
        {UserTexts::journalColumnPossiblyWritten(), "Возможно записан байт по адресу"},
        {UserTexts::journalDone(), "выполнено"},
        {UserTexts::journalNotDone(), "не выполнено"},
        {UserTexts::journalMatch(), "совпадает"},
        {UserTexts::journalNoFile(), "нет файла"},
        {UserTexts::journalTableEdited(), "таблица изменена в окне и не сохранена"},
        {UserTexts::journalSent(), "отправлено"},
        {UserTexts::journalRead(), "прочитано"},
        {UserTexts::cliNoTablesFolder(QStringLiteral("t")),
         "Папка таблиц t не найдена; в прибор ничего не отправлено"},
        {UserTexts::cliTablesPathNotFolder(QStringLiteral("t")),
         "t не папка: укажите в --tables папку с файлами таблиц; в прибор ничего не "
         "отправлено"},
        {UserTexts::cliFileNotReplaceable(QStringLiteral("b.hex"), why),
         "Файл b.hex нельзя заменить: причина; укажите другой файл"},
        {UserTexts::cliFileIsJournal(QStringLiteral("j")),
         "Файл j — журнал обслуживания, его нельзя заменить; укажите другой файл"},
        {UserTexts::cliTableFilesNotReplaceable(QStringLiteral("t"),
                                                {QStringLiteral("a: x"), QStringLiteral("b: y")}),
         "В папке t нельзя заменить файлы таблиц: a: x, b: y; файлы не записаны"},
        {UserTexts::backupTooLarge(1),
         "файл больше 1 МиБ, а копия градуировки занимает около 1 КиБ"},
        {UserTexts::cliBackupFileExists(QStringLiteral("b.hex")),
         "Файл b.hex уже есть, и он может быть единственной копией градуировки; чтобы "
         "заменить его, укажите --force"},
        {UserTexts::cliNoFolderForFile(QStringLiteral("d")), "Папки d нет; копия не снята"},
        {UserTexts::cliFolderNotWritable(QStringLiteral("d"), why),
         "В папку d нельзя записать файл: причина; копия не снята"},
        {UserTexts::cliTableFilesExist(QStringLiteral("t"),
                                       {QStringLiteral("a"), QStringLiteral("b")}),
         "В папке t уже есть файлы таблиц: a, b; чтобы заменить их, укажите --force"},
        {UserTexts::cliTableFilesNotWrittenInterrupted(),
         "Прервано: файлы таблиц не записаны, папка оставлена как была"},
        {UserTexts::cliForceOption(), "Заменить существующие файлы."},
        {UserTexts::notABackup(QStringLiteral("b.hex"), why),
         "Файл b.hex не является копией градуировки: причина"},
        {UserTexts::unexpectedErrorWith(why), "Непредвиденная ошибка: причина"},
        {UserTexts::cliProgramDescription(),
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
         "21 не все приборы пакета: итог каждого в сводке."},
        {UserTexts::cliPortsSummary(), "список портов"},
        {UserTexts::cliVersionSummary(), "версия прибора"},
        {UserTexts::cliBackupSummary(), "копия градуировки из прибора в файл Intel HEX"},
        {UserTexts::cliDecodeSummary(), "файлы таблиц из копии"},
        {UserTexts::cliWriteSummary(), "запись служебной градуировки из файлов таблиц"},
        {UserTexts::cliEraseSummary(), "стирание служебной градуировки"},
        {UserTexts::cliVerifySummary(), "сравнение памяти прибора с копией или с таблицами"},
        {UserTexts::cliRestoreSummary(), "запись служебных областей из копии"},
        {UserTexts::cliJournalSummary(), "журнал работы с приборами"},
        {UserTexts::cliHelpOption(), "Эта справка."},
        {UserTexts::cliVersionOption(), "Версия программы."},
        {UserTexts::cliCommandArgument(), "команда"},
        {UserTexts::cliPortOption(),
         "Последовательный порт, как в списке команды ports. Команды backup, "
         "write, erase, verify и restore\nберут несколько портов (-p COM3 -p "
         "COM4 или -p COM3,COM4) и работают с ними одновременно."},
        {UserTexts::cliPortValue(), "порт"},
        {UserTexts::cliDeviceOption(),
         "Номер прибора, от 1 до 65535 (по умолчанию 1). Команды backup, write, "
         "erase, verify\nи restore берут список (-d 1,2,5-8): на каждом порту "
         "приборы по очереди."},
        {UserTexts::cliDeviceValue(), "номер"},
        {UserTexts::cliJsonOption(), "Каждый результат одним объектом JSON на стандартный вывод."},
        {UserTexts::cliYesOption(), "Не спрашивать подтверждения команд, меняющих память прибора."},
        {UserTexts::cliBackupFile(),
         "Файл копии (Intel HEX). В имени {port}, {device} и {identity} "
         "заменяются\nпортом, номером и идентификатором прибора."},
        {UserTexts::cliOutputFolderOption(), "Папка для файлов таблиц."},
        {UserTexts::cliFileValue(), "файл"},
        {UserTexts::cliOptionalFileSyntax(), "[файл]"},
        {UserTexts::cliFolderValue(), "папка"},
        {UserTexts::cliSeparatorOption(),
         "Десятичный разделитель в файлах таблиц (по умолчанию из региональных настроек)."},
        {UserTexts::cliSeparatorValue(), "символ"},
        {UserTexts::cliPortsDescription(),
         "Список последовательных портов, по одному в строке, с тем, что "
         "система сообщает о каждом."},
        {UserTexts::cliVersionDescription(), "Версия прибора."},
        {UserTexts::cliBackupDescription(),
         "Читает из прибора идентификатор (2096-2115) и служебные области "
         "(260-263, 6346-6595, 2152-2223)\n"
         "в файл Intel HEX; номер прибора, версия, дата и время записываются "
         "строкой после записи конца файла."},
        {UserTexts::cliDecodeDescription(),
         "Превращает копию в три файла таблиц: \"Коэффициенты1.txt\", "
         "\"Тест.txt\", \"Показатели.txt\"."},
        {UserTexts::cliNoCommand(), "Не указана команда. Справка: viron7-cli --help"},
        {UserTexts::cliUnknownCommand(QStringLiteral("flash")),
         "Неизвестная команда flash. Справка: viron7-cli --help"},
        {UserTexts::cliBadDevice(), "Номер прибора должен быть целым числом от 1 до 65535"},
        {UserTexts::cliBadDeviceList(),
         "Номера приборов: числа от 1 до 65535 и промежутки через запятую, "
         "например 1,2,5-8"},
        {UserTexts::cliRepeatedDevice(1), "Номер прибора 1 указан дважды"},
        {UserTexts::cliRepeatedPort(QStringLiteral("COM3")), "Порт COM3 указан дважды"},
        {UserTexts::cliEmptyPortName(), "Пустое имя порта в списке -p"},
        {UserTexts::cliOptionOnlyWith(QStringLiteral("--force"), QStringLiteral("--csv")),
         "Параметр --force действует только вместе с --csv"},
        {UserTexts::cliEmptyTablesFolder(), "Пустое имя папки в --tables"},
        {UserTexts::cliTablesToCompareOption(),
         "Папка с файлами таблиц для сравнения (вместо копии)."},
        {UserTexts::cliBackupFileAsIs(), "Файл копии (Intel HEX)."},
        {UserTexts::cliOneAnalyserOnly(QStringLiteral("version")),
         "Команда version работает с одним прибором: один порт -p и один номер -d"},
        {UserTexts::cliPatternNotDistinct(QStringLiteral("x.hex"), QStringLiteral("x.hex")),
         "У приборов пакета совпадут файлы по шаблону x.hex (x.hex у двух приборов): "
         "добавьте в имя {port}, {device} или {identity} так, чтобы имена различались"},
        {UserTexts::cliBatchFileTaken(QStringLiteral("b.hex")),
         "Файл b.hex уже получил другой прибор пакета с тем же идентификатором; копия "
         "этого прибора не снята, чтобы не потерять ни одной"},
        {UserTexts::cliIdentityInFolder(QStringLiteral("{identity}/b.hex")),
         "{identity} может стоять только в имени файла, не в папке: {identity}/b.hex"},
        {UserTexts::cliNoPort(), "Не указан порт: -p ИМЯ (список: viron7-cli ports)"},
        {UserTexts::cliNoOutputFile(), "Не указан файл копии: -o ФАЙЛ"},
        {UserTexts::cliNoOutputFolder(), "Не указана папка для таблиц: -o ПАПКА"},
        {UserTexts::cliNoBackupFile(), "Не указан файл копии"},
        {UserTexts::cliExtraArguments({QStringLiteral("a"), QStringLiteral("b")}),
         "Лишние аргументы: a b"},
        {UserTexts::cliBadSeparator(),
         "Десятичный разделитель должен быть одним знаком, не цифрой, не знаком "
         "числа, не E и не пробелом"},
        {UserTexts::cliProgress(173, 346, QStringLiteral("2")), "173 из 346 байт, осталось 2 с"},
        {UserTexts::cliBatchConfirmation(QStringLiteral("Вопрос?"),
                                         4,
                                         {QStringLiteral("COM3"), QStringLiteral("COM4")},
                                         QStringLiteral("1, 2")),
         "Приборов: 4\nПорты: COM3, COM4\nНомера приборов: 1, 2\nВопрос?"},
        {UserTexts::cliBatchProgressWaiting(), "ждёт"},
        {UserTexts::cliBatchAnalyserOnPort(QStringLiteral("COM3"), 2, 1, 3),
         "COM3 прибор 2 (1 из 3)"},
        {UserTexts::cliBatchPortDone(), "закончено"},
        {UserTexts::cliBatchNotStarted(), "Не начато: прервано (Ctrl+C)"},
        {UserTexts::cliBatchSucceeded(), "готово"},
        {UserTexts::cliBatchHeading(), "Порт|Прибор|Идентификатор|Байты|Время, с|Статус|Итог"},
        {UserTexts::cliBatchAnalyserMessage(QStringLiteral("COM3"), 2, why),
         "COM3, прибор 2: причина"},
        // A port's name is taken as it is, whatever it holds.
        {UserTexts::cliBatchAnalyserOnPort(QStringLiteral("/tmp/a%2"), 2, 1, 3),
         "/tmp/a%2 прибор 2 (1 из 3)"},
        {UserTexts::cliBatchAnalyserMessage(QStringLiteral("/tmp/a%2"), 2, QStringLiteral("%1")),
         "/tmp/a%2, прибор 2: %1"},
        {UserTexts::cliOutputLost(why),
         "Стандартный вывод недоступен (причина): результаты больше не выводятся, "
         "команда продолжается"},
        {UserTexts::cliBatchTotals(7, 8), "Успешно: 7 из 8"},
        {UserTexts::adapterLatency(16, 10.672, 5.12),
         "задержка адаптера FTDI 16 мс: запись займёт около 10,7 с вместо 5,1 с; установите "
         "1–2 мс: Диспетчер устройств → порт → Свойства → Port Settings → Advanced → Latency "
         "Timer (msec)"},
        {UserTexts::cliSlowLine(31.04, 14.76),
         "Обмен с прибором идёт медленнее линии: 31,0 мс на обмен, а по проводу на 9600 бод — "
         "14,8 мс. Вероятная причина — задержка USB-адаптера: адаптер FTDI по умолчанию "
         "держит каждый ответ до 16 мс. В Windows установите 1–2 мс: Диспетчер устройств → "
         "порт → Свойства → Port Settings → Advanced → Latency Timer (msec), затем "
         "переподключите адаптер. В Linux программа сама просит драйвер о малой задержке; "
         "если драйвер отказал: setserial ПОРТ low_latency"},
        {UserTexts::versionQueryPortError(QStringLiteral("COM3"),
                                          ComPortError(QStringLiteral("COM3"),
                                                       ComPortError::Operation::Purge,
                                                       QString())),
         "Ошибка порта COM3 при запросе версии прибора: не удалось очистить буферы порта"},
        {UserTexts::versionQueryPortError(QStringLiteral("COM3"),
                                          ComPortError(QStringLiteral("COM3"),
                                                       ComPortError::Operation::Write,
                                                       why)),
         "Ошибка порта COM3 при запросе версии прибора: не удалось передать запрос "
         "(причина)"},
        {UserTexts::versionQueryPortError(QStringLiteral("COM3"),
                                          ComPortError(QStringLiteral("COM3"),
                                                       ComPortError::Operation::Read,
                                                       why)),
         "Ошибка порта COM3 при запросе версии прибора: не удалось принять ответ (причина)"},
        {UserTexts::tableFileNotRead(path, {TableFileReading::FolderInPlace, {}, {}}),
         "Не удалось открыть файл \"C:\\t\\Тест.txt\": на месте файла папка"},
        {UserTexts::tableFileNotRead(path, {TableFileReading::NotARegularFile, {}, {}}),
         "Не удалось открыть файл \"C:\\t\\Тест.txt\": это не обычный файл"},
        {UserTexts::tableFileNotRead(path, {TableFileReading::NotOpened, {}, why}),
         "Не удалось открыть файл \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::tableFileNotRead(path, {TableFileReading::NotRead, {}, why}),
         "Не удалось прочитать файл \"C:\\t\\Тест.txt\": причина"},
        {UserTexts::tableFileSaveError({TableFileSaveError::NotCreated, why}),
         "не удалось создать новый файл в его папке; файл оставлен как был (причина)"},
        {UserTexts::tableFileSaveError({TableFileSaveError::ReadOnly, QString()}),
         "файл защищён от записи; он оставлен как был"},
        {UserTexts::tableFileSaveError({TableFileSaveError::NotWritten, QString()}),
         "новое содержимое не записано целиком (возможно, диск заполнен); файл оставлен "
         "как был"},
        {UserTexts::tableFileSaveError({TableFileSaveError::NotReplaced, QString()}),
         "не удалось заменить файл новым; файл оставлен как был"},
        {UserTexts::tableFileSaveError({TableFileSaveError::NotRewritten, QString()}),
         "не удалось переписать файл (возможно, диск заполнен); прежнее содержимое "
         "восстановлено"},
        {UserTexts::tableFileSaveError({TableFileSaveError::OldBytesLost, QString()}),
         "не удалось переписать файл, и прежнее содержимое восстановить не удалось: "
         "проверьте файл"},
        {UserTexts::tableFileGroupError(
             {TableFileGroupError::NotWritten, QStringLiteral("a.txt"), {}, why}),
         "Не удалось записать файл a.txt (причина); файлы таблиц в папке оставлены как "
         "были"},
        {UserTexts::tableFileGroupError(
             {TableFileGroupError::NotPlaced, QStringLiteral("a.txt"), {}, {}}),
         "Не удалось поставить на место файл a.txt; файлы таблиц в папке оставлены "
         "как были"},
        {UserTexts::tableFileGroupError({TableFileGroupError::OldFileAside,
                                         QStringLiteral("a.txt"),
                                         QStringLiteral("a.old"),
                                         {}}),
         "Не удалось вернуть на место прежний файл a.txt: он лежит под именем a.old"},
        {UserTexts::tableFileGroupError({TableFileGroupError::Stopped, {}, {}, {}}),
         "Прервано: файлы таблиц не записаны, папка оставлена как была"},
        {UserTexts::tableFileGroupError(
             {TableFileGroupError::Exists, QStringLiteral("a.txt"), {}, {}}),
         "Файл a.txt уже есть, он не заменён; файлы таблиц в папке оставлены как были"},
        {UserTexts::tableFileGroupError(
             {TableFileGroupError::NotReplaceable, QStringLiteral("a.txt"), {}, {}}),
         "Файл a.txt нельзя заменить: это не обычный файл или он только для чтения; "
         "файлы таблиц в папке оставлены как были"},
        {lineFault(IntelHexError::NoColon), "Строка 1: запись не начинается с двоеточия"},
        {lineFault(IntelHexError::NotHexDigits),
         "Строка 1: в записи не шестнадцатеричные цифры или их нечётное число"},
        {lineFault(IntelHexError::TooShort), "Строка 1: запись короче пяти байт"},
        {lineFault(IntelHexError::WrongLength),
         "Строка 1: длина записи не совпадает с числом байт в ней"},
        {lineFault(IntelHexError::WrongChecksum), "Строка 1: неверная контрольная сумма"},
        {lineFault(IntelHexError::UnknownType), "Строка 1: неизвестный тип записи"},
        {lineFault(IntelHexError::EndWithData), "Строка 1: запись конца файла содержит данные"},
        {lineFault(IntelHexError::WrongAddressRecord),
         "Строка 1: запись адреса должна содержать 2 байта"},
        {lineFault(IntelHexError::WrongStartRecord),
         "Строка 1: запись точки входа должна содержать 4 байта"},
        {lineFault(IntelHexError::CrossesSegment),
         "Строка 1: данные записи пересекают границу 64 КБ"},
        {lineFault(IntelHexError::RepeatedAddress), "Строка 1: адрес 2116 уже задан раньше"},
        {lineFault(IntelHexError::RefusedAddress),
         "Строка 1: адрес 2116 вне областей копии градуировки"},
        {lineFault(IntelHexError::NoEndRecord), "Строка 1: нет записи конца файла"},
        {UserTexts::backupFileError({BackupFileError::MissingByte, {}, 6346}),
         "В копии нет байта по адресу 6346"},
        {UserTexts::decodeWarning(
             {DecodeWarning::BlockNotOfServiceMode, 0, QByteArray(1, '\xFF'), {}}),
         "Блок градуировки начинается с FF, а не с номера режима 10: он стёрт или не "
         "записан"},
        {UserTexts::decodeWarning(
             {DecodeWarning::CoefficientWithoutText, 5, QByteArray::fromHex("5634120a"), {}}),
         "Коэффициенты, строка 5: байты 56 34 12 0A не получаются ни из какого числа; "
         "записано их точное значение"},
        {UserTexts::decodeWarning(
             {DecodeWarning::ConstantWithoutText, 2, QByteArray::fromHex("5634120a"), {}}),
         "Константы, строка 2: байты 56 34 12 0A не получаются ни из какого числа; "
         "записано их точное значение"},
        {UserTexts::decodeWarning(
             {DecodeWarning::MaskHasExtraBits, 0, QByteArray::fromHex("000000f0"), {}}),
         "В маске показателей 00 00 00 F0 установлены биты сверх 27 показателей; они не "
         "сохранятся"},
        {UserTexts::decodeWarning({DecodeWarning::MaskCopiesDiffer,
                                   0,
                                   QByteArray::fromHex("00000000"),
                                   QByteArray::fromHex("01000000")}),
         "Маска показателей 00 00 00 00 не совпадает с её копией в блоке градуировки 01 "
         "00 00 00; взята маска"},
        {UserTexts::commandLineMessage(CommandOutcome(
             OutcomeKind::Stopped, UserTexts::readError(), TransferKind::Read, 30, 346)),
         "Прервано: прочитано 30 из 346 байт"},
        {UserTexts::commandLineMessage(CommandOutcome(
             OutcomeKind::PortNotOpened, UserTexts::writeError(), TransferKind::Erase, 0, 250)),
         "Ошибка открытия порта"},
        {UserTexts::messageFor(
             ComPortError(QStringLiteral("COM3"), ComPortError::Operation::Read, why)),
         "Ошибка последовательного порта: не удалось принять ответ (причина)"},
    };
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(texts[i].text, QString::fromUtf8(texts[i].words))
            << "row " << i + 1 << ": " << texts[i].words;
}

}
