#include "StringGrid.h"

#include <QEvent>
#include <QHeaderView>

namespace {

constexpr int FixedColumns = 1;

}

// Every change of the current cell passes through here, a click on the current cell
// included, so OnSelectCell sees them all.
class StringGrid::CellSelectionModel : public QItemSelectionModel
{
public:
    CellSelectionModel(StringGrid *grid)
        : QItemSelectionModel(grid->model(), grid)
        , m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex &index, SelectionFlags command) override
    {
        if (index.isValid()) {
            if (index.column() < FixedColumns)
                return;
            bool canSelect = true;
            if (m_grid->OnSelectCell && !m_grid->m_silentSelect)
                m_grid->OnSelectCell(index.column(), index.row() + 1, canSelect);
            if (!canSelect)
                return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    StringGrid *m_grid;
};

StringGrid::StringGrid(QWidget *parent)
    : QTableWidget(parent)
{
    QItemSelectionModel *standard = selectionModel();
    setSelectionModel(new CellSelectionModel(this));
    delete standard;

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    setTabKeyNavigation(false);
    setDefaultRowHeight(24);
}

QString StringGrid::cellText(int col, int row) const
{
    if (row == 0) {
        const QTableWidgetItem *heading = horizontalHeaderItem(col);
        return heading ? heading->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCellText(int col, int row, const QString &text)
{
    if (row == 0) {
        setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem *cell = item(row - 1, col)) {
        cell->setText(text);
        return;
    }
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(flagsForColumn(col));
    if (col < FixedColumns)
        cell->setBackground(palette().button());
    setItem(row - 1, col, cell);
}

QModelIndex StringGrid::cellIndex(int col, int row) const
{
    return row > 0 ? model()->index(row - 1, col) : QModelIndex();
}

QRect StringGrid::cellRect(int col, int row) const
{
    return visualRect(cellIndex(col, row));
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void StringGrid::setDefaultColumnWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
}

void StringGrid::resetCurrentCell()
{
    m_silentSelect = true;
    setCurrentCell(0, FixedColumns);
    m_silentSelect = false;
}

bool StringGrid::viewportEvent(QEvent *event)
{
    const bool handled = QTableWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        emit clientResized();
    return handled;
}

QItemSelectionModel::SelectionFlags StringGrid::selectionCommand(const QModelIndex &index,
                                                                 const QEvent *event) const
{
    // A click or a move onto a fixed cell leaves the selection as it is.
    if (index.isValid() && index.column() < FixedColumns)
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}

Qt::ItemFlags StringGrid::flagsForColumn(int col) const
{
    if (col < FixedColumns)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editTriggers() != NoEditTriggers)
        flags |= Qt::ItemIsEditable;
    return flags;
}
