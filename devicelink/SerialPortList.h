#pragma once

#include <QString>
#include <QStringList>

// The serial ports present, sorted case-insensitively (COM10 before COM2), without
// duplicates (the first of equal names wins), as comma-separated text.
QString EnumSerialPorts();

// Comma-separated text of a list: names holding a space, control character, comma or
// double quote are quoted, with inner quotes doubled. ParseCommaText is its inverse.
QString CommaText(const QStringList &names);
QStringList ParseCommaText(const QString &text);
