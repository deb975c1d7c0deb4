#include "InterruptSignal.h"

#include <QMetaObject>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <atomic>

namespace {

std::atomic<InterruptSignal *> current{nullptr};

#ifdef Q_OS_WIN
BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    InterruptSignal *receiver = current.load();
    if (!receiver)
        return FALSE;
    // Runs on a thread of the console's own: the signal is emitted on the receiver's.
    QMetaObject::invokeMethod(receiver, &InterruptSignal::interrupted, Qt::QueuedConnection);
    return TRUE;
}
#else
std::atomic<int> writeEnd{-1};
struct sigaction previous;

void onSigint(int)
{
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // Nothing to do about a full pipe: an interruption is already waiting.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
}
#endif

}

InterruptSignal::InterruptSignal(QObject *parent)
    : QObject(parent)
{
    current.store(this);
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
#else
    if (::pipe(m_pipe) == 0) {
        for (const int fd : m_pipe)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(m_pipe[0], bytes, sizeof bytes) > 0) { }
            emit interrupted();
        });
        writeEnd.store(m_pipe[1]);
        struct sigaction action = {};
        action.sa_handler = onSigint;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &previous);
    }
#endif
}

InterruptSignal::~InterruptSignal()
{
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
#else
    if (m_pipe[0] >= 0) {
        ::sigaction(SIGINT, &previous, nullptr);
        writeEnd.store(-1);
        m_notifier.reset();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
#endif
    current.store(nullptr);
}
