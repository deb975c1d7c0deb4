/*
 * Maps a parameter table onto grid cells, so that callers deal in row numbers from 1 and not in
 * columns. The lists count from 0, hence the shift by one between row and index. The text lives in
 * the grid alone; nothing is cached here.
 */
#include "ParameterTable.h"

#include "StringGrid.h"
#include "UserTexts.h"

int dataRowCount(const StringGrid *grid)
{
    // The heading takes row 0: a grid of 11 rows has 10 data rows.
    return grid->gridRowCount() - 1;
}

QString rowName(const StringGrid *grid, int row)
{
    return grid->cellText(NameColumn, row);
}

QString rowValue(const StringGrid *grid, int row)
{
    return grid->cellText(ValueColumn, row);
}

void setRowValue(StringGrid *grid, int row, const QString &value)
{
    grid->setCellText(ValueColumn, row, value);
}

QStringList values(const StringGrid *grid)
{
    QStringList result;
    const int rows = dataRowCount(grid);
    result.reserve(rows);
    for (int row = 1; row <= rows; ++row)
        result.append(rowValue(grid, row));
    return result;
}

QStringList names(const StringGrid *grid)
{
    QStringList result;
    const int rows = dataRowCount(grid);
    result.reserve(rows);
    for (int row = 1; row <= rows; ++row)
        result.append(rowName(grid, row));
    return result;
}

void writeHeadings(StringGrid *grid)
{
    grid->setColumnCount(2);
    grid->setCellText(NameColumn, 0, UserTexts::nameHeading());
    grid->setCellText(ValueColumn, 0, UserTexts::valueHeading());
}

void writeRowNames(StringGrid *grid, const QStringList &names)
{
    for (int row = 1; row <= names.size(); ++row) {
        grid->setCellText(NameColumn, row, names[row - 1]);
        // Old values go with the old names; rows past the last name are not touched.
        setRowValue(grid, row, QString());
    }
    grid->resetCurrentCell();
}
