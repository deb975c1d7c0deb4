#include "Unit1.h"

#include "ParameterTable.h"
#include "TableEncoders.h"

#include <QTimer>

void TForm1::fillChooser()
{
    m_ui.cmbPok->clear();
    m_ui.cmbPok->addItem(HiddenEntryText);
    m_ui.cmbPok->addItem(ShownEntryText);
}

void TForm1::PokazGridSelectCell(int ACol, int ARow, [[maybe_unused]] bool &CanSelect)
{
    if (ACol != ValueColumn || ARow == 0)
        return;
    if (m_ui.PokazGrid->viewport()->rect().contains(m_ui.PokazGrid->cellRect(ACol, ARow))) {
        showChooserOver(ARow);
        return;
    }
    // Scrolling while the grid still handles the click or key would move its selection
    // to another row. So the cell is brought into view once the grid is done, and the
    // chooser goes where the cell then is.
    QTimer::singleShot(0, this, [this, ARow] {
        // Another cell has been selected meanwhile and has the chooser.
        if (m_ui.PokazGrid->currentGridRow() != ARow)
            return;
        m_ui.PokazGrid->scrollTo(m_ui.PokazGrid->cellIndex(ValueColumn, ARow));
        showChooserOver(ARow);
    });
}

void TForm1::showChooserOver(int row)
{
    const QRect cell = m_ui.PokazGrid->cellRect(ValueColumn, row);
    const QPoint onPage =
        m_ui.PokazGrid->viewport()->mapTo(m_ui.cmbPok->parentWidget(), cell.topLeft());
    m_ui.cmbPok->setGeometry(onPage.x() + 1, onPage.y() + 1, cell.width(), cell.height());
    m_ui.cmbPok->setCurrentIndex(
        m_ui.cmbPok->findText(rowValue(m_ui.PokazGrid, row), Qt::MatchFixedString));
    m_ui.cmbPok->show();
    m_ui.cmbPok->setFocus();
}

void TForm1::cmbPokChange()
{
    // The current cell is the one the chooser was placed over.
    const int row = m_ui.PokazGrid->currentGridRow();
    if (row > 0)
        setRowValue(m_ui.PokazGrid, row, m_ui.cmbPok->currentText());
    m_ui.cmbPok->hide();
    m_ui.PokazGrid->setFocus();
}
