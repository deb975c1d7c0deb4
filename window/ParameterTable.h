#pragma once

#include <QString>
#include <QStringList>

class StringGrid;

// A parameter table: a StringGrid whose data row r (from 1) holds the parameter's
// name in column 0 and its value in column 1, below the heading row.

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;

int dataRowCount(const StringGrid *grid);
QString rowName(const StringGrid *grid, int row);
QString rowValue(const StringGrid *grid, int row);
void setRowValue(StringGrid *grid, int row, const QString &value);
// The values of rows 1 to N: index 0 holds row 1.
QStringList values(const StringGrid *grid);
// The names of rows 1 to N, likewise.
QStringList names(const StringGrid *grid);

// Two columns with the headings "Параметр" and "Значение".
void writeHeadings(StringGrid *grid);
// Names into column 0 of rows 1 to names.size(); the values stay empty.
void writeRowNames(StringGrid *grid, const QStringList &names);
