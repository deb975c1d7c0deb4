#include "Unit1.h"

#include "ParameterCatalogue.h"
#include "ParameterTable.h"

#include <QVBoxLayout>

namespace {

void fillPage(StringGrid *grid)
{
    auto *layout = new QVBoxLayout(grid->parentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

}

void TForm1::buildTables()
{
    for (StringGrid *grid : {m_ui.Kof1Grid, m_ui.TestGrid, m_ui.PokazGrid}) {
        writeHeadings(grid);
        fillPage(grid);
    }
    writeRowNames(m_ui.Kof1Grid, coefficientNames());
    // Rows as tall as the chooser, so that it covers a value cell exactly.
    m_ui.PokazGrid->setDefaultRowHeight(m_ui.cmbPok->height());
    writeRowNames(m_ui.PokazGrid, displayNames());
    writeRowNames(m_ui.TestGrid, constantNames());
}
