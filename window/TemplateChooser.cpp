#include "Unit1.h"

#include "ParameterTable.h"
#include "TableEncoders.h"

#include <QTimer>

void TForm1::fillChooser()
{
    cmbPok->clear();
    cmbPok->addItem(HiddenEntryText);
    cmbPok->addItem(ShownEntryText);
}

void TForm1::PokazGridSelectCell(int ACol, int ARow, [[maybe_unused]] bool &CanSelect)
{
    if (ACol != ValueColumn || ARow == 0)
        return;
    if (PokazGrid->viewport()->rect().contains(PokazGrid->cellRect(ACol, ARow))) {
        showChooserOver(ARow);
        return;
    }
    // Scrolling while the grid still handles the click or key would move its selection
    // to another row. So the cell is brought into view once the grid is done, and the
    // chooser goes where the cell then is.
    QTimer::singleShot(0, this, [this, ARow] {
        // Another cell has been selected meanwhile and has the chooser.
        if (PokazGrid->currentGridRow() != ARow)
            return;
        PokazGrid->scrollTo(PokazGrid->cellIndex(ValueColumn, ARow));
        showChooserOver(ARow);
    });
}

void TForm1::showChooserOver(int row)
{
    const QRect cell = PokazGrid->cellRect(ValueColumn, row);
    const QPoint onPage = PokazGrid->viewport()->mapTo(cmbPok->parentWidget(), cell.topLeft());
    cmbPok->setGeometry(onPage.x() + 1, onPage.y() + 1, cell.width(), cell.height());
    cmbPok->setCurrentIndex(cmbPok->findText(rowValue(PokazGrid, row), Qt::MatchFixedString));
    cmbPok->show();
    cmbPok->setFocus();
}

void TForm1::cmbPokChange()
{
    // The current cell is the one the chooser was placed over.
    const int row = PokazGrid->currentGridRow();
    if (row > 0)
        setRowValue(PokazGrid, row, cmbPok->currentText());
    cmbPok->hide();
    PokazGrid->setFocus();
}
