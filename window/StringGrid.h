#pragma once

#include <QTableWidget>

#include <functional>

// A grid of text cells with one fixed heading row and one fixed name column, counted
// as the grid's own row 0 and column 0: row r of the grid is model row r - 1, the
// heading row is the horizontal header. Fixed cells never become current, are not
// selectable, and are not editable.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);

    // Raised before a cell becomes the current cell: by a click (also on the cell that
    // is already current), by keyboard movement, or by a call. Setting CanSelect to
    // false keeps the current cell where it is.
    std::function<void(int ACol, int ARow, bool &CanSelect)> OnSelectCell;

    // Rows including the heading row.
    int gridRowCount() const { return rowCount() + 1; }

    QString cellText(int col, int row) const;
    // Creates the cell's item when it has none. A new value cell can be edited when the
    // grid has edit triggers; a fixed cell never can.
    void setCellText(int col, int row, const QString &text);

    // The model index of a data cell (row from 1); invalid for the heading row.
    QModelIndex cellIndex(int col, int row) const;
    // The cell's rectangle in the viewport's coordinates, without the grid lines.
    QRect cellRect(int col, int row) const;

    // The grid's current cell in the grid's numbering; row 0 when there is none.
    int currentGridRow() const { return currentRow() + 1; }

    // Every row, the heading row included.
    void setDefaultRowHeight(int height);
    // Every column.
    void setDefaultColumnWidth(int width);

    // Makes cell (1, 1) current without raising OnSelectCell, as a new grid starts out.
    void resetCurrentCell();

signals:
    // The client area (inside the border, without scroll bars) changed its size.
    void clientResized();

protected:
    bool viewportEvent(QEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    class CellSelectionModel;

    Qt::ItemFlags flagsForColumn(int col) const;

    bool m_silentSelect = false;
};
