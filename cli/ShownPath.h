#pragma once

#include <QDir>
#include <QString>

// A path as the user's system writes it, for messages.
inline QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
