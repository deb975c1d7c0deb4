#pragma once

#include "SerialPortDescription.h"

#include <QComboBox>
#include <QList>
#include <QString>

// The serial port chooser: the ports present, each with what the system says of it in its
// tooltip, and the chosen port kept while it is gone, marked absent. Each entry's text is
// what the user sees; the port's own name is kept beside it, and that is what a command
// takes.
class PortChooser : public QComboBox
{
    Q_OBJECT

public:
    explicit PortChooser(QWidget *parent = nullptr);

    // Shows these ports, in their order. The chosen port stays chosen; with none chosen
    // before, the first is.
    void showPorts(const QList<SerialPortDescription> &present);
    // The chosen port's name; empty when there is none.
    QString chosenPort() const;

    // Reads the ports again (listAboutToShow) before the list opens.
    void showPopup() override;

signals:
    void listAboutToShow();

private:
    void showChosenAsToolTip();
};
