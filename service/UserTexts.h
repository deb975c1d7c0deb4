#pragma once

#include <QString>

#include <exception>

// Every text that the program shows its user, in one place.
namespace UserTexts {

// Captions of the write command's button.
inline QString writeCaption() { return QStringLiteral("Запись"); }
inline QString stopCaption() { return QStringLiteral("Стоп"); }

// Asked before the Write command talks to the analyser; lines end in a bare line feed.
inline QString writeConfirmation()
{
    return QStringLiteral("Вы записываете «Служебную градуировку»\n"
                          "предназначенную для проведения\n"
                          "поверки анализатора  Вирон-7\n"
                          "с использованием комплекта ГСО СТГ 1-СТГ4\n"
                          "Продолжить ?");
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

// An error that nothing else reports.
inline QString unexpectedError() { return QStringLiteral("Непредвиденная ошибка"); }

// The message for an error that a library raised.
QString messageFor(const std::exception &error);

}
