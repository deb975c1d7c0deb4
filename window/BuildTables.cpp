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
    for (StringGrid *grid : {Kof1Grid, TestGrid, PokazGrid}) {
        writeHeadings(grid);
        fillPage(grid);
    }
    writeRowNames(Kof1Grid, coefficientNames());
    // Rows as tall as the chooser, so that it covers a value cell exactly.
    PokazGrid->setDefaultRowHeight(cmbPok->height());
    writeRowNames(PokazGrid, displayNames());
    writeRowNames(TestGrid, constantNames());
}
