#include "FormControls.h"
#include "WindowFixture.h"

#include "ParameterTable.h"

#include "WaitFor.h"

#include <QTest>

namespace {

const QString Hidden = QStringLiteral("   Скрыть");
const QString Shown = QStringLiteral("   ______ Показать");

class TemplateChooser : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        putMarker();
        makeForm();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        controlsOf(form).PageControl1->setCurrentWidget(controlsOf(form).TabPokaz);
        grid = controlsOf(form).PokazGrid;
        chooser = controlsOf(form).cmbPok;
    }

    // The chooser's rectangle on the page must lie over the cell's.
    void expectChooserOver(int row) const
    {
        const QRect cell = grid->cellRect(1, row);
        const QPoint onPage = grid->viewport()->mapTo(controlsOf(form).TabPokaz, cell.topLeft());
        EXPECT_EQ(chooser->geometry(),
                  QRect(onPage.x() + 1, onPage.y() + 1, cell.width(), cell.height()));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "row " << row;
    }

    void clickCell(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }

    StringGrid *grid = nullptr;
    QComboBox *chooser = nullptr;
};

TEST_F(TemplateChooser, HiddenAtStartWithItsTwoEntries)
{
    EXPECT_FALSE(chooser->isVisible());
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(0), Hidden);
    EXPECT_EQ(chooser->itemText(1), Shown);
    // Giving the grid the focus selects nothing by itself.
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(chooser->isVisible());
}

struct MatchCase
{
    const char *name;
    QString value;
    int entry;
};

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChooserMatch : public TemplateChooser, public ::testing::WithParamInterface<MatchCase>
{
};

TEST_P(ChooserMatch, ShowsOverTheCellWithTheMatchingEntryAndFocus)
{
    const MatchCase &c = GetParam();
    setRowValue(grid, 4, c.value);

    clickCell(1, 4);

    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->currentIndex(), c.entry);
    EXPECT_TRUE(chooser->hasFocus());
    EXPECT_EQ(grid->currentGridRow(), 4);
    expectChooserOver(4);
    EXPECT_EQ(rowValue(grid, 4), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ChooserMatch,
    ::testing::Values(MatchCase{"Hidden", Hidden, 0}, MatchCase{"Shown", Shown, 1},
                      MatchCase{"ShownOtherCase", QStringLiteral("   ______ ПОКАЗАТЬ"), 1},
                      MatchCase{"HiddenOtherCase", QStringLiteral("   скрыть"), 0},
                      MatchCase{"Empty", QString(), -1},
                      MatchCase{"OtherText", QStringLiteral("Показать"), -1}),
    [](const auto &info) { return std::string(info.param.name); });

struct PickCase
{
    const char *name;
    QString before;
    Qt::Key key;
    QString after;
};

void PrintTo(const PickCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChooserPick : public TemplateChooser, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(ChooserPick, WritesTheExactEntryHidesAndGivesFocusBack)
{
    const PickCase &c = GetParam();
    setRowValue(grid, 3, c.before);
    clickCell(1, 3);
    ASSERT_TRUE(chooser->hasFocus());

    QTest::keyClick(chooser, c.key);

    EXPECT_EQ(rowValue(grid, 3), c.after);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    for (int row = 1; row <= dataRowCount(grid); ++row) {
        if (row != 3) {
            EXPECT_EQ(rowValue(grid, row), QString()) << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, ChooserPick,
    ::testing::Values(PickCase{"HiddenToShown", Hidden, Qt::Key_Down, Shown},
                      PickCase{"ShownToHidden", Shown, Qt::Key_Up, Hidden},
                      PickCase{"OtherTextToHidden", QStringLiteral("да"), Qt::Key_Home, Hidden},
                      PickCase{"EmptyToShown", QString(), Qt::Key_End, Shown}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TemplateChooser, ClickOnTheCurrentCellShowsItAgain)
{
    setRowValue(grid, 2, Shown);
    clickCell(1, 2);
    QTest::keyClick(chooser, Qt::Key_Up);
    ASSERT_FALSE(chooser->isVisible());
    ASSERT_EQ(grid->currentGridRow(), 2);

    clickCell(1, 2);

    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_TRUE(chooser->hasFocus());
    expectChooserOver(2);
}

TEST_F(TemplateChooser, KeyboardMoveAfterAChoiceShowsItOnTheNextRow)
{
    setRowValue(grid, 6, Shown);
    clickCell(1, 5);
    QTest::keyClick(chooser, Qt::Key_End);
    ASSERT_TRUE(grid->hasFocus());

    QTest::keyClick(grid, Qt::Key_Down);

    EXPECT_EQ(grid->currentGridRow(), 6);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->currentIndex(), 1);
    expectChooserOver(6);
}

TEST_F(TemplateChooser, CellOutOfViewIsScrolledInBeforeTheChooserIsPlaced)
{
    const int last = dataRowCount(grid);
    ASSERT_FALSE(grid->viewport()->rect().contains(grid->cellRect(1, last)))
        << "the window must be too short to show every row";
    setRowValue(grid, last, Hidden);

    clickCell(1, 2);
    QTest::keyClick(chooser, Qt::Key_Down);
    ASSERT_FALSE(chooser->isVisible());
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);

    EXPECT_EQ(grid->currentGridRow(), last);
    EXPECT_TRUE(waitFor([&] { return chooser->isVisible(); }));
    EXPECT_EQ(chooser->currentIndex(), 0);
    expectChooserOver(last);
}

TEST_F(TemplateChooser, PartlyVisibleCellClickedIsScrolledInAndSelectedAlone)
{
    // The first row that the viewport cuts off at its bottom edge.
    int row = 1;
    while (grid->viewport()->rect().contains(grid->cellRect(1, row)))
        ++row;
    ASSERT_LT(grid->cellRect(1, row).top(), grid->viewport()->height() - 4);

    QTest::mouseClick(grid->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(grid->cellRect(1, row).center().x(), grid->viewport()->height() - 2));

    EXPECT_EQ(grid->currentGridRow(), row);
    EXPECT_TRUE(waitFor([&] { return chooser->isVisible(); }));
    expectChooserOver(row);
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first(), grid->cellIndex(1, row));
}

TEST_F(TemplateChooser, StaysWhereItIsWhenNoEntryIsPicked)
{
    setRowValue(grid, 7, QStringLiteral("abc"));
    clickCell(1, 7);
    controlsOf(form).PageControl1->setCurrentWidget(controlsOf(form).TabSheet1);
    controlsOf(form).PageControl1->setCurrentWidget(controlsOf(form).TabPokaz);

    EXPECT_TRUE(chooser->isVisible());
    expectChooserOver(7);
    EXPECT_EQ(rowValue(grid, 7), QStringLiteral("abc"));
}

}
