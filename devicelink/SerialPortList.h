#pragma once

#include <QString>
#include <QStringList>

// The serial ports present, sorted case-insensitively (COM10 before COM2), without
// duplicates (the first of equal names wins). On Windows the names come from the
// registry's serial port map; a value there whose data is not text raises
// std::runtime_error "Invalid data type for '<value name>'". Elsewhere they are the
// ports the system reports plus the comma-separated names in EXTRA_SERIAL_PORTS.
QStringList SerialPortNames();
// The same as comma-separated text, the component library's form.
QString EnumSerialPorts();

// The names sorted case-insensitively in the user's locale, character by character;
// of names that compare equal only the first is kept.
QStringList SortPortNames(const QStringList &names);

// Comma-separated text of a list: names holding a space, control character, comma or
// double quote are quoted, with inner quotes doubled.
QString CommaText(const QStringList &names);
