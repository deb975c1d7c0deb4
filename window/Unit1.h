#pragma once

#include "ui_Unit1.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <functional>

class TEEP;
class QColor;

// The program's one window: the port, the device number and the commands on the page
// "Главная", and the three parameter tables on pages that the marker file "qvz"
// beside the program shows.
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // Where the list of serial ports comes from: comma-separated names, in order.
    using PortLister = std::function<QString()>;

    // programFolder is where the marker file is looked for.
    explicit TForm1(const QString &programFolder = QCoreApplication::applicationDirPath(),
                    PortLister listPorts = defaultPortLister(), QWidget *parent = nullptr);
    ~TForm1() override;

    // The device link; lives as long as the window.
    TEEP *const EEP1;

    void FormCreate();
    void FormResize();
    void Button_SaveClick();
    void cmbPokChange();
    void PokazGridSelectCell(int ACol, int ARow, bool &CanSelect);

    // True when the file existed and was read, false when there is none. An I/O
    // failure raises TableFileError.
    bool LoadColumn(StringGrid *grid, const QString &fileName);
    // Always true; an I/O failure, or a value that code page 1251 cannot hold, raises
    // TableFileError and leaves the file as it was.
    bool SaveColumn(StringGrid *grid, const QString &fileName);

    // The bar colour of Gauge1 for the next transfer.
    void setGaugeColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static PortLister defaultPortLister();

    bool fillPortChooser();
    void showTablePagesByMarker(const QString &folder);
    void buildTables();
    void fillChooser();
    // Places cmbPok over the value cell of the row, selects the matching entry, shows it
    // and gives it the focus.
    void showChooserOver(int row);
    void loadTableFiles();

    const QString m_programFolder;
    const PortLister m_listPorts;
};
