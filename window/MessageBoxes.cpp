/*
 * Puts questions and errors to the user through one replaceable function. Confirm and ShowError
 * build a request and call whatever presenter() holds, which is showModalBox until
 * setMessageBoxPresenter swaps it. Either call returns only once the presenter does.
 */
#include "MessageBoxes.h"

#include "UserTexts.h"

#include <QApplication>

namespace {

QMessageBox::StandardButton showModalBox(const MessageBoxRequest &request)
{
    QMessageBox box(request.icon,
                    request.title,
                    request.text,
                    request.buttons,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    return QMessageBox::StandardButton(box.exec());
}

// Returned by reference, so that setMessageBoxPresenter assigns to the stored function itself; it
// is created at first use.
MessageBoxPresenter &presenter()
{
    static MessageBoxPresenter current = showModalBox;
    return current;
}

}

MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter replacement)
{
    // Copied before the assignment below overwrites it, so that the caller can put it back later.
    MessageBoxPresenter previous = presenter();
    presenter() = replacement ? std::move(replacement) : MessageBoxPresenter(showModalBox);
    return previous;
}

QMessageBox::StandardButton Confirm(const QString &text)
{
    const QMessageBox::StandardButton answer = presenter()({UserTexts::confirmTitle(),
                                                            text,
                                                            QMessageBox::Information,
                                                            QMessageBox::Yes | QMessageBox::No});
    // Closing the box any other way counts as No.
    return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

QMessageBox::StandardButton ShowError(const QString &text)
{
    presenter()({UserTexts::errorTitle(), text, QMessageBox::Critical, QMessageBox::Ok});
    return QMessageBox::Ok;
}
