#pragma once

#include "DeviceNumberEdit.h"
#include "Gauge.h"
#include "StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <memory>

// The window's controls, found as a user's tools find them: by the object names its
// layout gives them.
struct FormControls
{
    explicit FormControls(const QWidget &form)
        : PageControl1(find<QTabWidget>(form, "PageControl1"))
        , TabSheet1(find<QWidget>(form, "TabSheet1"))
        , TabKof1(find<QWidget>(form, "TabKof1"))
        , TabConst(find<QWidget>(form, "TabConst"))
        , TabPokaz(find<QWidget>(form, "TabPokaz"))
        , ComboBox1(find<QComboBox>(form, "ComboBox1"))
        , Label1(find<QLabel>(form, "Label1"))
        , speDevice(find<DeviceNumberEdit>(form, "speDevice"))
        , Button_Write(find<QPushButton>(form, "Button_Write"))
        , Button_Clean(find<QPushButton>(form, "Button_Clean"))
        , Button_Save(find<QPushButton>(form, "Button_Save"))
        , Gauge1(find<Gauge>(form, "Gauge1"))
        , Kof1Grid(find<StringGrid>(form, "Kof1Grid"))
        , TestGrid(find<StringGrid>(form, "TestGrid"))
        , PokazGrid(find<StringGrid>(form, "PokazGrid"))
        , cmbPok(find<QComboBox>(form, "cmbPok"))
    {
    }

    QTabWidget *const PageControl1;
    QWidget *const TabSheet1;
    QWidget *const TabKof1;
    QWidget *const TabConst;
    QWidget *const TabPokaz;
    QComboBox *const ComboBox1;
    QLabel *const Label1;
    DeviceNumberEdit *const speDevice;
    QPushButton *const Button_Write;
    QPushButton *const Button_Clean;
    QPushButton *const Button_Save;
    Gauge *const Gauge1;
    StringGrid *const Kof1Grid;
    StringGrid *const TestGrid;
    StringGrid *const PokazGrid;
    QComboBox *const cmbPok;

private:
    template<typename Control>
    static Control *find(const QWidget &form, const char *name)
    {
        return form.findChild<Control *>(QString::fromLatin1(name));
    }
};

// The controls of a window however the test holds it.
inline FormControls controlsOf(const QWidget &form)
{
    return FormControls(form);
}
template<typename Window>
FormControls controlsOf(const std::unique_ptr<Window> &form)
{
    return FormControls(*form);
}
inline FormControls controlsOf(const QWidget *form)
{
    return FormControls(*form);
}
