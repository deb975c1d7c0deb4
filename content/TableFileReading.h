#pragma once

#include <QString>
#include <QStringList>

// A table file read as the window loads it and the Write command encodes it: code page
// 1251, one value per line. Only the lines that become rows are read, however long the
// file is. The words for the user are UserTexts'.
struct TableFileReading
{
    enum Kind {
        Read,
        Missing,         // no file of that name: values holds empty rows
        FolderInPlace,   // a folder under the file's name
        NotARegularFile, // something else under it (a device, a pipe)
        NotOpened,
        NotRead, // failed part-way: values holds the rows of the whole lines before
    };

    Kind kind = Read;
    // Rows 1 to rowCount, but after a failure only what was read before it.
    QStringList values;
    QString systemReason;

    bool failed() const { return kind != Read && kind != Missing; }
};

TableFileReading ReadTableFile(const QString &path, int rowCount);
