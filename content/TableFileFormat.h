#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a table file: one value per line in code page 1251, no byte-order mark.
// Pure conversions, no files and no widgets.

// The table files, one value per line, in the current working directory.
inline const QString CoefficientsFileName = QStringLiteral("Коэффициенты1.txt");
inline const QString ConstantsFileName = QStringLiteral("Тест.txt");
inline const QString DisplayFileName = QStringLiteral("Показатели.txt");

// The values of rows 1 to rowCount. Line r runs up to its LF, and a CR directly before
// that LF is not part of the value; a last line without LF counts whole. Rows past the
// last line are empty, lines past rowCount are ignored.
QStringList ReadTableLines(const QByteArray &fileBytes, int rowCount);

// Why a value cannot be written as one line; the words for the user are UserTexts'.
struct ValueTrouble
{
    enum Kind {
        None,
        LineFeed,                 // it would split the value across two lines
        CharacterOutsideCodePage, // character holds the first one with no byte in 1251
    };

    Kind kind = None;
    QString character;

    bool writable() const { return kind == None; }
};

ValueTrouble WhyValueIsUnwritable(const QString &value);

// Each value in code page 1251 followed by CR LF. Every value must be writable.
QByteArray WriteTableLines(const QStringList &values);
