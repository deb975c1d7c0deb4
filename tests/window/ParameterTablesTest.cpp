#include "FormControls.h"
#include "WindowFixture.h"

#include "ParameterTable.h"

#include "UserTexts.h"
#include "WaitFor.h"

#include <QHeaderView>
#include <QTest>

namespace {

// The names as the analyser's documentation spells them, in UTF-8.
const char *const CoefficientNames[] = {
    "Цикл",           "K0 спирт",         "K1 спирт",          "K2 спирт",       "K3 спирт",
    "K4 спирт",       "К0 сп.dN1",        "К1 сп.dN1",         "К2 сп.dN1",      "К3 сп.dN1 ",
    "К0 экст.dN1",    "К1 экст.dN1",      "К2 экст.dN1",       "К3 экст.dN1",    "К0 сп.dN2",
    "К1 сп.dN2",      "К2 сп.dN2",        "К3 сп.dN2",         "К0 экст.dN2",    "К1 экст.dN2",
    "К2 экст.dN2",    "К3экст.dN2",       "К0 пр_экст",        "К1 пр_экст",     "К2 пр_экст",
    "К3 пр_экст",     "CONST цикла_экст", "CONST цикла_спирт", "K0 плотн спирт", "K1 плотн спирт",
    "K2 плотн спирт", "K3 плотн спирт",   "К0 плотн экст",     "К1 плотн экст",  "К2 плотн экст",
    "К3 плотн экст",  "K1 доп1",          "K2 доп1",           "K3 доп1",        "K1 доп2",
    "K2 доп2",        "K3 доп2",          "K1 доп3",           "K2 доп3",        "K3 доп3",
    "K1 доп4",        "K2 доп4",          "K3 доп4",           "CONSTнгмсdN1",   "CONSTвгмсdN1",
    "CONSTнгмсdN2",   "CONSTвгмсdN2",     "CONSTнгмс",         "CONSTвгмс",      "CONSTстаб dN1",
    "CONSTстаб dN2",  "CONSTстаб dN",
};

const char *const ConstantNames[] = {
    "CONSTтест_N1",
    "CONSTтест_N2",
    "CONSTтест_dN",
    "CONSTтест_dN1",
    "CONSTтест_dN2",
    "CONSTтест_максА1",
    "CONSTтест_максА2",
    "CONSTтест_A1",
    "CONSTтест_A2",
    "CONST сахар",
    "CONST прав экстр1",
    "CONST прав экстр2",
    "70000",
    "K0 по N1",
    "K1 по N1",
    "K2 по N1",
};

const char *const DisplayNames[] = {
    "Temper",
    "Спирт",
    "Экстр",
    "Экстр сахар",
    "Плотность",
    "Плотность сп",
    "Плотность экстр",
    "Плотн относит",
    "Спирт объемн",
    "Экстр г/кг",
    "Экстр г/л",
    "Сахар",
    "Сахар г/л",
    "ЭНС",
    "Действ ст сбраж",
    "Видимая ст сбраж",
    "Видимый экстракт",
    "Доп 1",
    "Доп 2",
    "Доп 3",
    "Доп 4",
    "Калорийность",
    "Вых сигнал",
    "Экстракт вина",
    "ТK",
    "Доп.пок.1 реж.2",
    "Доп.пок.2 реж.2",
};

struct TableCase
{
    const char *grid;
    const char *const *names;
    int rows;
    bool valuesEditable;
    int rowHeight; // 0: as tall as the chooser
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.grid;
}

class ParameterTable : public WindowFixture, public ::testing::WithParamInterface<TableCase>
{
protected:
    StringGrid *grid() const
    {
        return form->findChild<StringGrid *>(QString::fromLatin1(GetParam().grid));
    }
};

TEST_P(ParameterTable, HasHeadingsNamesAndEmptyValues)
{
    makeForm();
    const TableCase &c = GetParam();
    StringGrid *g = grid();
    ASSERT_NE(g, nullptr);

    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->gridRowCount(), c.rows + 1);
    EXPECT_EQ(dataRowCount(g), c.rows);
    EXPECT_EQ(g->cellText(0, 0), UserTexts::nameHeading());
    EXPECT_EQ(g->cellText(1, 0), UserTexts::valueHeading());
    for (int row = 1; row <= c.rows; ++row) {
        EXPECT_EQ(rowName(g, row), QString::fromUtf8(c.names[row - 1])) << "row " << row;
        EXPECT_EQ(rowValue(g, row), QString()) << "row " << row;
    }
    EXPECT_EQ(values(g), QStringList(c.rows, QString()));
}

TEST_P(ParameterTable, OnlyValueCellsCanBeSelectedAndOnlyTypedTablesEdited)
{
    makeForm();
    const TableCase &c = GetParam();
    StringGrid *g = grid();

    EXPECT_FALSE(g->horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(g->verticalHeader()->isVisibleTo(g));
    for (int row = 1; row <= c.rows; ++row) {
        const Qt::ItemFlags name = g->model()->flags(g->cellIndex(0, row));
        const Qt::ItemFlags value = g->model()->flags(g->cellIndex(1, row));
        EXPECT_FALSE(name & Qt::ItemIsSelectable) << "row " << row;
        EXPECT_FALSE(name & Qt::ItemIsEditable) << "row " << row;
        EXPECT_TRUE(value & Qt::ItemIsSelectable) << "row " << row;
        EXPECT_EQ(bool(value & Qt::ItemIsEditable), c.valuesEditable) << "row " << row;
    }
    EXPECT_EQ(g->editTriggers() != QAbstractItemView::NoEditTriggers, c.valuesEditable);
    EXPECT_EQ(g->selectionMode() == QAbstractItemView::ContiguousSelection, c.valuesEditable);
}

TEST_P(ParameterTable, ClickOnNameOrHeadingSelectsNothing)
{
    putMarker();
    makeForm();
    StringGrid *g = grid();
    form->show();
    controlsOf(form).PageControl1->setCurrentWidget(g->parentWidget());
    controlsOf(form).cmbPok->hide();
    setRowValue(g, 2, QStringLiteral("x"));
    const QModelIndex before = g->currentIndex();

    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(0, 3).center());
    QTest::mouseClick(g->horizontalHeader()->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(g->columnViewportPosition(1) + 5, 5));

    EXPECT_EQ(g->currentIndex(), before);
    for (const QModelIndex &selected : g->selectionModel()->selectedIndexes())
        EXPECT_EQ(selected.column(), 1);
    EXPECT_FALSE(controlsOf(form).cmbPok->isVisible());
}

TEST_P(ParameterTable, RowsHaveTheirHeight)
{
    makeForm();
    const TableCase &c = GetParam();
    StringGrid *g = grid();
    const int height = c.rowHeight ? c.rowHeight : controlsOf(form).cmbPok->height();

    EXPECT_EQ(g->horizontalHeader()->height(), height);
    for (int row = 1; row <= c.rows; ++row)
        EXPECT_EQ(g->rowHeight(row - 1), height) << "row " << row;
}

TEST_P(ParameterTable, ColumnsShareTheClientWidthOnEveryResize)
{
    putMarker();
    makeForm();
    StringGrid *g = grid();
    form->show();
    controlsOf(form).PageControl1->setCurrentWidget(g->parentWidget());
    QApplication::processEvents();

    const struct
    {
        int clientWidth;
        int columnWidth;
    } widths[] = {{281, 139}, {400, 199}, {200, 99}, {281, 139}};
    for (const auto &w : widths) {
        form->resize(form->width() + w.clientWidth - g->viewport()->width(), form->height());
        QApplication::processEvents();
        ASSERT_EQ(g->viewport()->width(), w.clientWidth);
        EXPECT_EQ(g->columnWidth(0), w.columnWidth) << "client width " << w.clientWidth;
        EXPECT_EQ(g->columnWidth(1), w.columnWidth) << "client width " << w.clientWidth;
    }

    // Resized while another page is shown: the grid takes its size when its page comes up.
    controlsOf(form).PageControl1->setCurrentWidget(controlsOf(form).TabSheet1);
    form->resize(form->width() + 60, form->height());
    QApplication::processEvents();
    controlsOf(form).PageControl1->setCurrentWidget(g->parentWidget());
    QApplication::processEvents();
    EXPECT_EQ(g->viewport()->width(), 341);
    EXPECT_EQ(g->columnWidth(0), 169);
    EXPECT_EQ(g->columnWidth(1), 169);
}

TEST_P(ParameterTable, ValuesListRowOneFirst)
{
    makeForm();
    const TableCase &c = GetParam();
    StringGrid *g = grid();

    setRowValue(g, 1, QStringLiteral("first"));
    setRowValue(g, c.rows, QStringLiteral("last"));

    const QStringList all = values(g);
    ASSERT_EQ(all.size(), c.rows);
    EXPECT_EQ(all.first(), QStringLiteral("first"));
    EXPECT_EQ(all.last(), QStringLiteral("last"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("first"));
    EXPECT_EQ(rowName(g, 1), QString::fromUtf8(c.names[0]));
}

INSTANTIATE_TEST_SUITE_P(Window, ParameterTable,
                         ::testing::Values(TableCase{"Kof1Grid", CoefficientNames, 57, true, 24},
                                           TableCase{"TestGrid", ConstantNames, 16, true, 24},
                                           TableCase{"PokazGrid", DisplayNames, 27, false, 0}),
                         [](const auto &info) { return std::string(info.param.grid); });

using ParameterNames = WindowFixture;

// Letters that look alike: the code points, not the glyphs, reach the error messages.
TEST_F(ParameterNames, LatinAndCyrillicLettersSitWhereTheCatalogueHasThem)
{
    makeForm();
    const QChar latinK(0x4B), cyrillicK(0x41A), latinA(0x41), cyrillicA(0x410), cyrillicT(0x422);

    for (int row = 2; row <= 48; ++row) {
        const bool latin = row <= 6 || (row >= 29 && row <= 32) || row >= 37;
        const bool cyrillic = (row >= 7 && row <= 26) || (row >= 33 && row <= 36);
        if (latin || cyrillic) {
            EXPECT_EQ(rowName(controlsOf(form).Kof1Grid, row).at(0), latin ? latinK : cyrillicK)
                << "coefficient row " << row;
        }
    }
    EXPECT_EQ(rowName(controlsOf(form).TestGrid, 6).at(14), cyrillicA);
    EXPECT_EQ(rowName(controlsOf(form).TestGrid, 7).at(14), cyrillicA);
    EXPECT_EQ(rowName(controlsOf(form).TestGrid, 8).at(10), latinA);
    EXPECT_EQ(rowName(controlsOf(form).TestGrid, 9).at(10), latinA);
    for (int row = 14; row <= 16; ++row)
        EXPECT_EQ(rowName(controlsOf(form).TestGrid, row).at(0), latinK) << "constant row " << row;
    EXPECT_EQ(rowName(controlsOf(form).PokazGrid, 25), QString(cyrillicT) + latinK);
    EXPECT_EQ(rowName(controlsOf(form).Kof1Grid, 10), QStringLiteral("К3 сп.dN1 "));
    EXPECT_EQ(rowName(controlsOf(form).Kof1Grid, 22), QStringLiteral("К3экст.dN2"));
    EXPECT_EQ(rowName(controlsOf(form).TestGrid, 13), QStringLiteral("70000"));
}

TEST_F(ParameterNames, TypedValueLandsInTheValueCell)
{
    putMarker();
    makeForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    controlsOf(form).PageControl1->setCurrentWidget(controlsOf(form).TabKof1);
    StringGrid *g = controlsOf(form).Kof1Grid;
    g->setCurrentCell(1, 1);
    g->setFocus();

    // The first key opens the cell's editor and goes into it.
    QTest::keyClick(g, Qt::Key_1);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, g);
    QTest::keyClicks(editor, QStringLiteral(",25"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The editor hands its text over once the key has been handled.
    EXPECT_TRUE(waitFor([&] { return rowValue(g, 2) == QStringLiteral("1,25"); }));
    EXPECT_EQ(rowName(g, 2), QString::fromUtf8(CoefficientNames[1]));
}

}
