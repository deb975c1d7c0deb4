#pragma once

#include "MessageBoxes.h"

#include <QList>

// Answers every box with `answer` instead of a person, and keeps what was asked.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer(answer)
    {
        m_previous = setMessageBoxPresenter([this](const MessageBoxRequest &request) {
            boxes.append(request);
            return this->answer;
        });
    }

    ~MessageBoxRecorder() { setMessageBoxPresenter(m_previous); }

    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QStringList texts() const
    {
        QStringList result;
        for (const MessageBoxRequest &box : boxes)
            result.append(box.text);
        return result;
    }

    QMessageBox::StandardButton answer;
    QList<MessageBoxRequest> boxes;

private:
    MessageBoxPresenter m_previous;
};
