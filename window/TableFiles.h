#pragma once

#include <QString>

#include <stdexcept>

// The table files, one value per line, in the current working directory.
inline const QString CoefficientsFileName = QStringLiteral("Коэффициенты1.txt");
inline const QString ConstantsFileName = QStringLiteral("Тест.txt");
inline const QString DisplayFileName = QStringLiteral("Показатели.txt");

// A table file could not be read or written; the message names the file and says why.
class TableFileError : public std::runtime_error
{
public:
    explicit TableFileError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};
