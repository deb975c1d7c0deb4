#pragma once

#include <QString>
#include <QStringList>

#include <exception>

class ComPortError;

// Every text that the program shows its user, in one place, besides the captions of the
// window's layout (Unit1.ui), the parameter names (ParameterCatalogue) and the display
// template's two entries, which are also what the table files hold (TableEncoders.h).
namespace UserTexts {

// Titles of the two kinds of box.
inline QString confirmTitle() { return QStringLiteral("Подтвердите"); }
inline QString errorTitle() { return QStringLiteral("Ошибка"); }

// Captions of the write command's button.
inline QString writeCaption() { return QStringLiteral("Запись"); }
inline QString stopCaption() { return QStringLiteral("Стоп"); }

// Headings of the parameter tables.
inline QString nameHeading() { return QStringLiteral("Параметр"); }
inline QString valueHeading() { return QStringLiteral("Значение"); }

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
inline QString confirmationPrompt() { return QStringLiteral(" [y/N] "); }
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
inline QString declined() { return QStringLiteral("Отменено: в прибор ничего не записано"); }
// viron7-cli: Ctrl+C stopped a write after the byte in progress.
inline QString writeInterrupted(int atLeast, int total)
{
    return QStringLiteral("Прервано: записано не менее %1 из %2 байт").arg(atLeast).arg(total);
}
// viron7-cli: the answer to the version query did not repeat its header.
inline QString unrecognisedReply() { return QStringLiteral("Ответ прибора не распознан"); }

// viron7-cli's help for the commands that change the analyser.
inline QString cliWriteDescription()
{
    return QStringLiteral("Записывает «Служебную градуировку» из трёх файлов таблиц, как кнопка «Запись»:\n"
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
inline QString byteDifference(int address, const QString &analyser, const QString &expected)
{
    return QStringLiteral("%1: в приборе %2, ожидается %3").arg(address).arg(analyser, expected);
}
inline QString bytesDiffer(int count) { return QStringLiteral("Не совпадают байты: %1").arg(count); }
inline QString calibrationDate(int month, int year)
{
    return QStringLiteral("Дата градуировки в приборе: %1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}
inline QString cliVerifyDescription()
{
    return QStringLiteral("Читает служебные области прибора и сравнивает их с копией ФАЙЛ или с тем, что\n"
                          "записала бы «Запись» таблиц из --tables ПАПКА (байты даты не сравниваются, а\n"
                          "выводятся как дата градуировки). Код 0: совпадает, 17: не совпадает.");
}
inline QString cliVerifyAfterOption() { return QStringLiteral("Прочитать записанное и сравнить."); }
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
inline QString otherAnalyser(const QString &target, const QString &backedUp)
{
    return QStringLiteral("Копия снята с другого прибора: идентификатор прибора %1, в копии %2; "
                          "в прибор ничего не записано. Чтобы записать её в этот прибор, укажите "
                          "--other-analyser")
        .arg(target, backedUp);
}
inline QString cliRestoreDescription()
{
    return QStringLiteral("Записывает служебные области копии (260-263, 6346-6595, 2152-2223) после проверки\n"
                          "версии; идентификатор прибора (2096-2115) не записывается. Копию другого прибора\n"
                          "отказывается записывать, пока не указано --other-analyser.");
}
inline QString cliOtherAnalyserOption()
{
    return QStringLiteral("Записать копию другого прибора, взяв в блок идентификатор этого, как «Запись».");
}

// What the commands report.
inline QString versionMismatch() { return QStringLiteral("Версии прибора и программы не совпадают!"); }
inline QString portError() { return QStringLiteral("Ошибка открытия порта"); }
inline QString noAnswer() { return QStringLiteral("Прибор не отвечает"); }
inline QString readError() { return QStringLiteral("Ошибка чтения"); }
inline QString writeError() { return QStringLiteral("Ошибка записи"); }
inline QString badValue(const QString &rowName)
{
    return QStringLiteral("Неправильное значение ") + rowName;
}

// Start-up: the serial ports could not be listed.
inline QString portListFailed(const QString &why)
{
    return QStringLiteral("Не удалось получить список последовательных портов: %1").arg(why);
}

// The table files; path as the user knows it, why from the system or below.
inline QString fileMessage(const QString &what, const QString &path, const QString &why)
{
    return QStringLiteral("%1 \"%2\": %3").arg(what, path, why);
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
inline QString folderInPlaceOfFile() { return QStringLiteral("на месте файла папка"); }
inline QString notARegularFile() { return QStringLiteral("это не обычный файл"); }
inline QString fileUnreadAtStartUp()
{
    return QStringLiteral("его не удалось прочитать при запуске программы, и таблица в окне взята не "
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
inline QString valueHoldsLineFeed() { return QStringLiteral("содержит перевод строки"); }
inline QString valueHoldsCharacterOutsideCodePage(const QString &character)
{
    return QStringLiteral("содержит знак \"%1\", которого нет в кодовой странице 1251").arg(character);
}

// A serial-port library error during the version query: the port as chosen, what failed
// and the library's own words.
QString versionQueryPortError(const QString &port, const ComPortError &error);

// An error that nothing else reports.
inline QString unexpectedError() { return QStringLiteral("Непредвиденная ошибка"); }

// The message for an error that a library raised: every caught exception is shown
// through this.
QString messageFor(const std::exception &error);

}
