#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// One modal box as the program asks for it.
struct MessageBoxRequest
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
};

// Shows a box and returns the button pressed. The default one shows a QMessageBox over
// the active window; tests put in their own to answer and record the boxes.
using MessageBoxPresenter = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;

// An empty presenter brings back the default one. Returns the presenter it replaces.
MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter);

// "Подтвердите", information icon, Yes and No; returns Yes or No.
QMessageBox::StandardButton Confirm(const QString &text);

// "Ошибка", error icon, OK; returns OK.
QMessageBox::StandardButton ShowError(const QString &text);
