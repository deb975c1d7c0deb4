#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a table file: one value per line in code page 1251, no byte-order mark.
// Pure conversions, no files and no widgets.

// The values of rows 1 to rowCount. Line r runs up to its LF, and a CR directly before
// that LF is not part of the value; a last line without LF counts whole. Rows past the
// last line are empty, lines past rowCount are ignored.
QStringList ReadTableLines(const QByteArray &fileBytes, int rowCount);

// Why value cannot be written as one line (it holds a line feed, or a character that
// code page 1251 has no byte for), in words for the user; empty when it can.
QString WhyValueIsUnwritable(const QString &value);

// Each value in code page 1251 followed by CR LF. Every value must be writable.
QByteArray WriteTableLines(const QStringList &values);
