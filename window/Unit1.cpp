#include "Unit1.h"

#include "EEP.h"
#include "MessageBoxes.h"
#include "SerialPortList.h"
#include "ServiceCommands.h"
#include "UserTexts.h"

#include <QAbstractItemView>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLoggingCategory>
#include <QScreen>
#include <QStyle>

#include <algorithm>

// What the window found at start-up, for support and for the installer's check: off
// unless QT_LOGGING_RULES="viron7.startup.info=true".
Q_LOGGING_CATEGORY(startUpLog, "viron7.startup", QtWarningMsg)

TForm1::TForm1(const QString &programFolder, PortLister listPorts, QWidget *parent)
    : QWidget(parent)
    , EEP1(new TEEP(this))
    , m_programFolder(programFolder)
    , m_listPorts(std::move(listPorts))
    , m_commands(std::make_unique<ServiceCommands>(*EEP1, *this))
{
    setupUi(this);

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);
    // The label takes the width of its text in whatever font stood in for Tahoma.
    Label1->adjustSize();

    // The window starts in its plain view; the marker file decides in FormCreate.
    takeOutTablePages();

    connect(Button_Save, &QPushButton::clicked, this, &TForm1::Button_SaveClick);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::showChosenPortAsToolTip);
    connect(cmbPok, &QComboBox::activated, this, &TForm1::cmbPokChange);
    PokazGrid->OnSelectCell = [this](int ACol, int ARow, bool &CanSelect) {
        PokazGridSelectCell(ACol, ARow, CanSelect);
    };
    // A page that is not shown gets its size only when it is shown.
    for (StringGrid *grid : {Kof1Grid, TestGrid, PokazGrid})
        connect(grid, &StringGrid::clientResized, this, &TForm1::FormResize);

    bindServiceOperations();

    setGeometry(QStyle::alignedRect(Qt::LeftToRight,
                                    Qt::AlignCenter,
                                    size(),
                                    screen()->availableGeometry()));

    FormCreate();
}

TForm1::~TForm1()
{
    // The link stops a running transfer first, while the controls its events touch
    // are still there.
    delete EEP1;
}

TForm1::PortLister TForm1::defaultPortLister()
{
    return EnumSerialPorts;
}

void TForm1::FormCreate()
{
    const QString folder = QDir(m_programFolder).absolutePath() + QLatin1Char('/');
    PageControl1->setCurrentWidget(TabSheet1);
    if (!fillPortChooser())
        return;
    showTablePagesByMarker(folder);
    buildTables();
    fillChooser();
    loadTableFiles();
    QStringList pages;
    for (int i = 0; i < PageControl1->count(); ++i)
        pages.append(PageControl1->tabText(i));
    qCInfo(startUpLog).nospace() << "pages: " << pages.size() << " (" << pages.join(", ")
                                 << "), tables folder: " << QDir::currentPath();
}

void TForm1::FormResize()
{
    for (StringGrid *grid : {Kof1Grid, TestGrid, PokazGrid}) {
        // Not built when start-up stopped early.
        if (grid->columnCount() == 0)
            continue;
        grid->setDefaultColumnWidth(std::max(0, grid->viewport()->width() - 2)
                                    / grid->columnCount());
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::setGaugeColor(const QColor &color)
{
    Gauge1->setForeColor(color);
}

bool TForm1::fillPortChooser()
{
    QString ports;
    try {
        ports = m_listPorts();
    } catch (const std::exception &error) {
        ShowError(UserTexts::portListFailed(UserTexts::messageFor(error)));
        return false;
    }
    ComboBox1->clear();
    ComboBox1->addItems(ParseCommaText(ports));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // Names wider than the box still show whole in its list and, for the chosen one, in
    // its tooltip; the box itself keeps its size.
    ComboBox1->view()->setMinimumWidth(ComboBox1->view()->sizeHintForColumn(0));
    showChosenPortAsToolTip();
    return true;
}

void TForm1::showChosenPortAsToolTip()
{
    const int index = ComboBox1->currentIndex();
    ComboBox1->setToolTip(index >= 0 ? ComboBox1->itemText(index) : QString());
}

void TForm1::showTablePagesByMarker(const QString &folder)
{
    if (QFileInfo(folder + QStringLiteral("qvz")).isFile())
        putBackTablePages();
    m_serviceView = PageControl1->indexOf(TabKof1) >= 0;
    // A hidden button is still in the accessibility tree, where a screen reader or an
    // automation tool can press it: disabled, it offers no action there.
    for (QPushButton *button : {Button_Save, Button_Clean}) {
        button->setVisible(m_serviceView);
        button->setEnabled(m_serviceView);
    }
}

void TForm1::takeOutTablePages()
{
    // A tab that is only hidden can still be reached by the tab bar's keys and wheel,
    // by ctrl+Tab and by accessibility actions. Taken out of the page control, a page
    // stays the window's (hidden, built and loaded, for "Запись" encodes it all the
    // same) but nothing the user does can bring it up or focus anything on it.
    for (QWidget *page : {TabKof1, TabConst, TabPokaz}) {
        const int index = PageControl1->indexOf(page);
        m_tablePages.append({page, PageControl1->tabText(index)});
        PageControl1->removeTab(index);
    }
}

void TForm1::putBackTablePages()
{
    for (const auto &[page, title] : std::as_const(m_tablePages))
        PageControl1->addTab(page, title);
}
