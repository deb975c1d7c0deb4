#pragma once

#include "TableFileFormat.h"

#include <QString>

#include <stdexcept>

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
