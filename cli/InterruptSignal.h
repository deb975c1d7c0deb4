#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns Ctrl+C into a Qt signal on the thread that created the object, for as long as
// the object lives; before and after, Ctrl+C ends the program as usual. One at a time.
class InterruptSignal : public QObject
{
    Q_OBJECT

public:
    explicit InterruptSignal(QObject *parent = nullptr);
    ~InterruptSignal() override;

signals:
    void interrupted();

private:
#ifndef Q_OS_WIN
    // The signal handler only writes a byte to this pipe; the notifier reads it in the
    // event loop, where anything may be done.
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
#endif
};
