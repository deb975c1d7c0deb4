#include "FormControls.h"
#include "WindowFixture.h"

#include "EEP.h"
#include "UserTexts.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <stdexcept>

namespace {

struct MarkerCase
{
    const char *name;
    bool fileBesideProgram;
    bool folderBesideProgram;
    bool fileInWorkFolder;
    bool tablePagesShown;
};

void PrintTo(const MarkerCase &c, std::ostream *os)
{
    *os << c.name;
}

class MarkerView : public WindowFixture, public ::testing::WithParamInterface<MarkerCase>
{
};

TEST_P(MarkerView, ShowsTablePagesAndButtonsOnlyWithMarkerFileBesideProgram)
{
    const MarkerCase &c = GetParam();
    if (c.fileBesideProgram)
        putMarker();
    if (c.folderBesideProgram) {
        ASSERT_TRUE(QDir(programFolder()).mkdir(QStringLiteral("qvz")));
    }
    if (c.fileInWorkFolder)
        writeFile(QDir(workFolder()).filePath(QStringLiteral("qvz")), {});

    makeForm();

    // Without the marker the table pages are not in the page control at all, but they
    // stay the window's, with their tables built.
    QTabWidget *pages = controlsOf(form).PageControl1;
    ASSERT_EQ(pages->count(), c.tablePagesShown ? 4 : 1);
    EXPECT_EQ(pages->widget(0), controlsOf(form).TabSheet1);
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(controlsOf(form).TabSheet1)));
    for (QWidget *page :
         {controlsOf(form).TabKof1, controlsOf(form).TabConst, controlsOf(form).TabPokaz}) {
        EXPECT_EQ(pages->indexOf(page) >= 0, c.tablePagesShown) << page->objectName().toStdString();
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(page)), c.tablePagesShown)
            << page->objectName().toStdString();
        EXPECT_TRUE(form->isAncestorOf(page)) << page->objectName().toStdString();
    }
    EXPECT_EQ(controlsOf(form).Kof1Grid->gridRowCount(), 58);
    EXPECT_EQ(controlsOf(form).TestGrid->gridRowCount(), 17);
    EXPECT_EQ(controlsOf(form).PokazGrid->gridRowCount(), 28);

    form->show();
    EXPECT_TRUE(controlsOf(form).Button_Write->isVisible());
    EXPECT_EQ(controlsOf(form).Button_Clean->isVisible(), c.tablePagesShown);
    EXPECT_EQ(controlsOf(form).Button_Save->isVisible(), c.tablePagesShown);
    EXPECT_TRUE(controlsOf(form).ComboBox1->isVisible());
    EXPECT_TRUE(controlsOf(form).Label1->isVisible());
    EXPECT_TRUE(controlsOf(form).speDevice->isVisible());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Window, MarkerView,
    ::testing::Values(MarkerCase{"FileBesideProgram", true, false, false, true},
                      MarkerCase{"NoMarker", false, false, false, false},
                      MarkerCase{"FolderNamedQvz", false, true, false, false},
                      MarkerCase{"FileInWorkingFolderOnly", false, false, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

using WindowStartup = WindowFixture;

TEST_F(WindowStartup, OpensOnMainPageWithFirstPortDeviceOneAndGaugeHidden)
{
    putMarker();
    makeForm([] { return QStringList{"COM1", "COM10", "COM2"}; });

    EXPECT_EQ(controlsOf(form).PageControl1->currentWidget(), controlsOf(form).TabSheet1);
    ASSERT_EQ(controlsOf(form).ComboBox1->count(), 3);
    EXPECT_EQ(controlsOf(form).ComboBox1->itemText(0), QStringLiteral("COM1"));
    EXPECT_EQ(controlsOf(form).ComboBox1->itemText(2), QStringLiteral("COM2"));
    EXPECT_EQ(controlsOf(form).ComboBox1->currentIndex(), 0);
    EXPECT_EQ(controlsOf(form).ComboBox1->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(controlsOf(form).speDevice->value(), 1);
    EXPECT_EQ(controlsOf(form).speDevice->minimum(), 1);
    EXPECT_EQ(controlsOf(form).speDevice->maximum(), 65535);

    form->show();
    EXPECT_FALSE(controlsOf(form).Gauge1->isVisible());
    EXPECT_EQ(controlsOf(form).Gauge1->minimum(), 0);
    EXPECT_EQ(controlsOf(form).Gauge1->maximum(), 100);
    EXPECT_EQ(controlsOf(form).Gauge1->value(), 0);
    EXPECT_FALSE(controlsOf(form).cmbPok->isVisible());
    EXPECT_EQ(form->EEP1->Port, QStringLiteral("COM1"));
    EXPECT_EQ(form->EEP1->Tag, 0);
}

TEST_F(WindowStartup, NoPortLeavesChooserEmptyWithNothingSelected)
{
    makeForm([] { return QStringList(); });

    EXPECT_EQ(controlsOf(form).ComboBox1->count(), 0);
    EXPECT_EQ(controlsOf(form).ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(controlsOf(form).ComboBox1->toolTip().isEmpty());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(WindowStartup, TypedPortTextIsNeverAddedToTheEntries)
{
    makeForm();
    form->show();
    controlsOf(form).ComboBox1->setFocus();
    controlsOf(form).ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(controlsOf(form).ComboBox1->lineEdit(), QStringLiteral("COM9"));
    QTest::keyClick(controlsOf(form).ComboBox1->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(controlsOf(form).ComboBox1->count(), 2);
    EXPECT_EQ(controlsOf(form).ComboBox1->itemText(controlsOf(form).ComboBox1->currentIndex()),
              QStringLiteral("COM1"));
}

TEST_F(WindowStartup, PortNamesWiderThanTheBoxShowWholeInItsListAndTheChosenOneInItsToolTip)
{
    const QStringList names{QStringLiteral("COM1"),
                            QStringLiteral("/dev/pts/12345"),
                            QStringLiteral("/tmp/some/long/analyser-link")};
    makeForm([&] { return names; });
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QComboBox *chooser = controlsOf(form).ComboBox1;
    EXPECT_EQ(chooser->toolTip(), names[0]);

    chooser->showPopup();
    QAbstractItemView *list = chooser->view();
    ASSERT_TRUE(list->isVisible());
    for (int i = 0; i < names.size(); ++i) {
        const int textWidth = list->fontMetrics().horizontalAdvance(names[i]);
        const QRect item = list->visualRect(list->model()->index(i, 0));
        EXPECT_GE(item.width(), textWidth) << names[i].toStdString();
        EXPECT_TRUE(list->viewport()->rect().contains(item)) << names[i].toStdString();
    }
    EXPECT_GT(list->fontMetrics().horizontalAdvance(names[2]), chooser->width());
    chooser->hidePopup();

    // Chosen with the keyboard, the way a user does with the list closed.
    QTest::keyClick(chooser, Qt::Key_Down);
    EXPECT_EQ(chooser->currentIndex(), 1);
    EXPECT_EQ(chooser->toolTip(), names[1]);
    QTest::keyClick(chooser, Qt::Key_Down);
    EXPECT_EQ(chooser->toolTip(), names[2]);
    EXPECT_EQ(chooser->geometry(), QRect(114, 28, 75, 22));
}

TEST_F(WindowStartup, PortListFailureShowsErrorAndStopsStartUpThere)
{
    putMarker();
    writeFile(QStringLiteral("Коэффициенты1.txt"), "5\r\n");

    makeForm([]() -> QStringList { throw std::runtime_error("Invalid data type for 'Serial0'"); });

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, UserTexts::errorTitle());
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Invalid data type for 'Serial0'")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(controlsOf(form).PageControl1->currentWidget(), controlsOf(form).TabSheet1);
    for (QWidget *page :
         {controlsOf(form).TabKof1, controlsOf(form).TabConst, controlsOf(form).TabPokaz}) {
        EXPECT_FALSE(controlsOf(form).PageControl1->isTabVisible(
            controlsOf(form).PageControl1->indexOf(page)));
    }
    EXPECT_EQ(controlsOf(form).Kof1Grid->columnCount(), 0);
    EXPECT_EQ(controlsOf(form).cmbPok->count(), 0);

    // The window still opens and resizes.
    form->show();
    form->resize(400, 500);
    EXPECT_FALSE(controlsOf(form).Button_Save->isVisible());
    EXPECT_FALSE(controlsOf(form).Button_Clean->isVisible());
}

TEST_F(WindowStartup, WindowHasItsCaptionSizeAndFont)
{
    makeForm();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->size(), QSize(309, 394));
    const QFont font = form->font();
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(controlsOf(form).Button_Save->font(), font);
    EXPECT_EQ(controlsOf(form).Kof1Grid->font(), font);
}

TEST_F(WindowStartup, WindowIsCentredOnScreen)
{
    makeForm();
    const QRect screen = form->screen()->availableGeometry();

    EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 1);
}

struct ControlPlace
{
    const char *name;
    QRect geometry;
    const char *text;
};

void PrintTo(const ControlPlace &c, std::ostream *os)
{
    *os << c.name;
}

class MainPageControl : public WindowFixture, public ::testing::WithParamInterface<ControlPlace>
{
};

TEST_P(MainPageControl, SitsAtItsPlaceWithItsText)
{
    makeForm();
    const ControlPlace &c = GetParam();
    auto *control = controlsOf(form).TabSheet1->findChild<QWidget *>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);

    EXPECT_EQ(control->geometry(), c.geometry);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, MainPageControl,
    ::testing::Values(ControlPlace{"ComboBox1", QRect(114, 28, 75, 22), ""},
                      ControlPlace{"speDevice", QRect(114, 144, 81, 23), ""},
                      ControlPlace{"Button_Write", QRect(114, 208, 75, 25), "Запись"},
                      ControlPlace{"Button_Clean", QRect(114, 252, 75, 25), "Стереть"},
                      ControlPlace{"Button_Save", QRect(114, 300, 75, 25), "Сохранить"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowStartup, PagesControlsAndTabOrderAreThoseOfTheLayout)
{
    putMarker();
    makeForm();

    QTabWidget *pages = controlsOf(form).PageControl1;
    const QStringList titles{QStringLiteral("Главная"),
                             QStringLiteral("Реж. 1"),
                             QStringLiteral("Const"),
                             QStringLiteral("Шаблон")};
    const QList<QWidget *> sheets{controlsOf(form).TabSheet1,
                                  controlsOf(form).TabKof1,
                                  controlsOf(form).TabConst,
                                  controlsOf(form).TabPokaz};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->tabText(i), titles[i]);
        EXPECT_EQ(pages->widget(i), sheets[i]);
    }

    EXPECT_EQ(controlsOf(form).Label1->text(), QStringLiteral("Прибор"));
    EXPECT_EQ(controlsOf(form).Label1->pos(), QPoint(128, 104));
    EXPECT_TRUE(controlsOf(form).ComboBox1->isEditable());
    EXPECT_FALSE(controlsOf(form).cmbPok->isEditable());
    EXPECT_EQ(controlsOf(form).cmbPok->size(), QSize(145, 22));
    EXPECT_EQ(controlsOf(form).cmbPok->parentWidget(), controlsOf(form).TabPokaz);

    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    controlsOf(form).ComboBox1->setFocus();
    const QList<QWidget *> order{controlsOf(form).ComboBox1,
                                 controlsOf(form).speDevice,
                                 controlsOf(form).Button_Write,
                                 controlsOf(form).Button_Clean,
                                 controlsOf(form).Button_Save};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // The line edits inside the combo box and the spin box take the focus for them.
        while (focused && !order.contains(focused))
            focused = focused->parentWidget();
        EXPECT_EQ(focused, order[i]) << "Tab after " << order[i - 1]->objectName().toStdString();
    }
}

TEST_F(WindowStartup, GaugeRunsAlongTheBottomOfTheMainPage)
{
    makeForm();
    form->show();
    controlsOf(form).Gauge1->show();
    form->resize(420, 500);
    QApplication::processEvents();

    const QRect page = controlsOf(form).TabSheet1->rect();
    EXPECT_EQ(controlsOf(form).Gauge1->geometry(), QRect(0, page.height() - 26, page.width(), 26));
    EXPECT_TRUE(controlsOf(form).Gauge1->isTextVisible());
}

TEST_F(WindowStartup, GaugeShowsItsBarInTheColourAskedForOnWhite)
{
    makeForm();
    form->show();
    controlsOf(form).Gauge1->show();
    controlsOf(form).Gauge1->setRange(0, 125);
    controlsOf(form).Gauge1->setValue(108);
    controlsOf(form).Gauge1->setForeColor(QColor(255, 0, 0));

    EXPECT_EQ(controlsOf(form).Gauge1->text(), QStringLiteral("86%"));
    const QImage image = controlsOf(form).Gauge1->grab().toImage();
    const int middle = image.height() / 2;
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
    // Well inside the bar and the empty part, away from the percentage in the middle.
    EXPECT_EQ(image.pixelColor(image.width() / 8, middle), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() * 82 / 100, middle), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() * 90 / 100, middle), QColor(Qt::white));
    // Some of the percentage is drawn in the middle.
    bool textDrawn = false;
    for (int x = image.width() * 2 / 5; x < image.width() * 3 / 5; ++x)
        textDrawn = textDrawn || image.pixelColor(x, middle) != QColor(255, 0, 0);
    EXPECT_TRUE(textDrawn);

    controlsOf(form).Gauge1->setForeColor(QColor(0, 255, 0));
    controlsOf(form).Gauge1->setRange(0, 20);
    controlsOf(form).Gauge1->setValue(0);
    const QImage empty = controlsOf(form).Gauge1->grab().toImage();
    EXPECT_EQ(empty.pixelColor(empty.width() / 8, middle), QColor(Qt::white));
    controlsOf(form).Gauge1->setValue(20);
    const QImage full = controlsOf(form).Gauge1->grab().toImage();
    EXPECT_EQ(full.pixelColor(full.width() * 95 / 100, middle), QColor(0, 255, 0));
}

}
