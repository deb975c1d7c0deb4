#include "PortChooser.h"

#include "PortChooserEntries.h"
#include "UserTexts.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace {

constexpr int PresentRole = Qt::UserRole + 1;

}

PortChooser::PortChooser(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PortChooser::showChosenAsToolTip);
}

void PortChooser::showPorts(const QList<SerialPortDescription> &present)
{
    QStringList names;
    for (const SerialPortDescription &port : present)
        names.append(port.name);
    const PortChooserEntries next = PortChooserEntries::of(names, chosenPort());

    QList<PortChooserEntries::Entry> shown;
    for (int i = 0; i < count(); ++i)
        shown.append({itemData(i).toString(), itemData(i, PresentRole).toBool()});
    if (shown != next.entries || currentIndex() != next.chosen) {
        // The entries change as a whole: no one is told of the choice half-way.
        const QSignalBlocker quiet(this);
        clear();
        for (const PortChooserEntries::Entry &entry : next.entries) {
            addItem(entry.present ? entry.name : UserTexts::absentPort(entry.name), entry.name);
            setItemData(count() - 1, entry.present, PresentRole);
        }
        setCurrentIndex(next.chosen);
    }
    // What the system says of a port may change while its name stays (another adapter).
    for (int i = 0; i < count(); ++i) {
        QStringList lines{itemText(i)};
        const qsizetype at = names.indexOf(itemData(i).toString());
        if (at >= 0)
            lines += UserTexts::portDetails(present[at]);
        setItemData(i, lines.join(QLatin1Char('\n')), Qt::ToolTipRole);
    }
    if (lineEdit())
        lineEdit()->setPlaceholderText(count() == 0 ? UserTexts::noSerialPorts() : QString());
    // Names wider than the box still show whole in its list and, for the chosen one, in
    // its tooltip; the box itself keeps its size.
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    showChosenAsToolTip();
}

QString PortChooser::chosenPort() const
{
    // What is typed into the edit field is never taken as a port name.
    const int index = currentIndex();
    return index >= 0 ? itemData(index).toString() : QString();
}

void PortChooser::showPopup()
{
    emit listAboutToShow();
    QComboBox::showPopup();
}

void PortChooser::showChosenAsToolTip()
{
    const int index = currentIndex();
    setToolTip(index >= 0 ? itemData(index, Qt::ToolTipRole).toString() : QString());
}
