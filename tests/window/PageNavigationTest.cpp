#include "FormControls.h"
#include "WindowFixture.h"

#include "ParameterTable.h"
#include "TableFiles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {

// One thing a user can do to reach another page, from the page "Главная" with the focus
// on the port chooser.
struct NavigationInput
{
    const char *name;
    std::function<void(TForm1 &form, QTabBar *bar)> act;
    // Where it leads in the service view; without the marker it must stay on "Главная".
    QWidget *const FormControls::*servicePage;
};

void PrintTo(const NavigationInput &input, std::ostream *os)
{
    *os << input.name;
}

void keyOnTabBar(QTabBar *bar, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(bar, key);
}

// A key pressed in the window: it goes to whatever has the focus.
void keyInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void wheelOnTabBar(QTabBar *bar, int notches)
{
    const QPoint at = bar->tabRect(0).center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at,
                          bar->mapToGlobal(at),
                          QPoint(),
                          QPoint(0, notches < 0 ? -120 : 120),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(bar, &wheel);
    }
}

// Presses every tab the tab bar lets an assistive technology see, in order.
void pressEveryAccessibleTab(QTabBar *bar)
{
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->childCount(); ++i) {
        QAccessibleInterface *tab = tabs->child(i);
        if (!tab || tab->role() != QAccessible::PageTab || !tab->actionInterface())
            continue;
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
}

const NavigationInput Inputs[] = {
    {"RightOnTabBar",
     [](TForm1 &, QTabBar *bar) { keyOnTabBar(bar, Qt::Key_Right); },
     &FormControls::TabKof1},
    {"RightThreeTimesOnTabBar",
     [](TForm1 &, QTabBar *bar) { keyOnTabBar(bar, Qt::Key_Right, 3); },
     &FormControls::TabPokaz},
    // This Qt's tab bar and page control do not act on End, Home and ctrl+PgUp/PgDn;
    // others do, and the plain view must stay put whichever Qt it runs on.
    {"EndOnTabBar",
     [](TForm1 &, QTabBar *bar) { keyOnTabBar(bar, Qt::Key_End); },
     &FormControls::TabSheet1},
    {"RightThenHomeOnTabBar",
     [](TForm1 &, QTabBar *bar) {
         keyOnTabBar(bar, Qt::Key_Right);
         keyOnTabBar(bar, Qt::Key_Home);
     },
     &FormControls::TabKof1},
    {"LeftOnTabBar",
     [](TForm1 &, QTabBar *bar) { keyOnTabBar(bar, Qt::Key_Left); },
     &FormControls::TabSheet1},
    {"CtrlTab",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_Tab, Qt::ControlModifier); },
     &FormControls::TabKof1},
    {"CtrlTabTwice",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_Tab, Qt::ControlModifier, 2); },
     &FormControls::TabConst},
    {"CtrlShiftTab",
     [](TForm1 &, QTabBar *) {
         keyInWindow(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
     },
     &FormControls::TabPokaz},
    {"CtrlPageDown",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_PageDown, Qt::ControlModifier); },
     &FormControls::TabSheet1},
    {"CtrlPageUp",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_PageUp, Qt::ControlModifier); },
     &FormControls::TabSheet1},
    {"WheelDownOnTabBar",
     [](TForm1 &, QTabBar *bar) { wheelOnTabBar(bar, -1); },
     &FormControls::TabKof1},
    {"WheelDownTwiceOnTabBar",
     [](TForm1 &, QTabBar *bar) { wheelOnTabBar(bar, -2); },
     &FormControls::TabConst},
    {"WheelUpOnTabBar",
     [](TForm1 &, QTabBar *bar) { wheelOnTabBar(bar, 1); },
     &FormControls::TabSheet1},
    {"ClickRightOfTheFirstTab",
     [](TForm1 &, QTabBar *bar) {
         const QRect first = bar->tabRect(0);
         QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(first.right() + 10, first.center().y()));
     },
     &FormControls::TabKof1},
    {"TabKeyAllRound",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_Tab, Qt::NoModifier, 12); },
     &FormControls::TabSheet1},
    {"ShiftTabAllRound",
     [](TForm1 &, QTabBar *) { keyInWindow(Qt::Key_Backtab, Qt::ShiftModifier, 12); },
     &FormControls::TabSheet1},
    {"TabToTheTabBarThenRight",
     [](TForm1 &, QTabBar *bar) {
         for (int i = 0; i < 12 && QApplication::focusWidget() != bar; ++i)
             keyInWindow(Qt::Key_Tab, Qt::NoModifier);
         ASSERT_EQ(QApplication::focusWidget(), bar);
         keyInWindow(Qt::Key_Right, Qt::NoModifier);
         // Then on into the page that came up, if any.
         keyInWindow(Qt::Key_Tab, Qt::NoModifier);
     },
     &FormControls::TabKof1},
    {"AccessibilityPressOnEveryTab",
     [](TForm1 &, QTabBar *bar) { pressEveryAccessibleTab(bar); },
     &FormControls::TabPokaz},
};

enum class View { Service, Plain };

class PageNavigation : public WindowFixture,
                       public ::testing::WithParamInterface<std::tuple<NavigationInput, View>>
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        writeFile(CoefficientsFileName, "1\r\n2\r\n");
        writeFile(ConstantsFileName, "3\r\n");
        writeFile(DisplayFileName, "   Скрыть\r\n");
    }

    bool insideATable(const QWidget *widget) const
    {
        for (const QWidget *table :
             {controlsOf(form).TabKof1, controlsOf(form).TabConst, controlsOf(form).TabPokaz})
            if (widget && (widget == table || table->isAncestorOf(widget)))
                return true;
        return false;
    }
};

TEST_P(PageNavigation, ReachesTheTablePagesOnlyInTheServiceView)
{
    const auto &[input, view] = GetParam();
    if (view == View::Service)
        putMarker();
    makeForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    controlsOf(form).ComboBox1->setFocus();
    ASSERT_TRUE(controlsOf(form).ComboBox1->hasFocus());
    const QStringList coefficients = values(controlsOf(form).Kof1Grid);
    const QStringList constants = values(controlsOf(form).TestGrid);
    const QStringList display = values(controlsOf(form).PokazGrid);

    bool tableFocused = false;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
            tableFocused = tableFocused || insideATable(now);
        });
    QTabBar *bar = controlsOf(form).PageControl1->tabBar();
    input.act(*form, bar);
    // Whatever now has the focus gets typed into, as a user would go on.
    if (QApplication::focusWidget()) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QObject::disconnect(watch);

    QWidget *expected =
        view == View::Service ? controlsOf(form).*input.servicePage : controlsOf(form).TabSheet1;
    EXPECT_EQ(controlsOf(form).PageControl1->currentWidget(), expected)
        << "shows " << controlsOf(form).PageControl1->currentWidget()->objectName().toStdString();
    if (view == View::Plain) {
        EXPECT_FALSE(tableFocused);
        EXPECT_FALSE(insideATable(QApplication::focusWidget()));
        for (QWidget *page :
             {controlsOf(form).TabKof1, controlsOf(form).TabConst, controlsOf(form).TabPokaz})
            EXPECT_FALSE(page->isVisible()) << page->objectName().toStdString();
        EXPECT_EQ(values(controlsOf(form).Kof1Grid), coefficients);
        EXPECT_EQ(values(controlsOf(form).TestGrid), constants);
        EXPECT_EQ(values(controlsOf(form).PokazGrid), display);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PageNavigation,
                         ::testing::Combine(::testing::ValuesIn(Inputs),
                                            ::testing::Values(View::Service, View::Plain)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == View::Service ? "_Service"
                                                                             : "_Plain");
                         });

using PlainView = WindowFixture;

TEST_F(PlainView, ShowsAssistiveTechnologyOneTabOnly)
{
    makeForm();
    QAccessibleInterface *tabs =
        QAccessible::queryAccessibleInterface(controlsOf(form).PageControl1->tabBar());
    ASSERT_NE(tabs, nullptr);
    QStringList names;
    for (int i = 0; i < tabs->childCount(); ++i)
        if (tabs->child(i) && tabs->child(i)->role() == QAccessible::PageTab)
            names.append(tabs->child(i)->text(QAccessible::Name));
    EXPECT_EQ(names, QStringList{QStringLiteral("Главная")});
}

}
