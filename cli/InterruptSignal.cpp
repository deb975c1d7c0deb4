#include "InterruptSignal.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// How many times Ctrl+C has come while a receiver lived; set from the handler, which
// may only touch lock-free atomics.
std::atomic<unsigned> interruptions{0};

// The newest living receiver. On Windows the console calls its handler on a thread of
// its own, so a receiver is taken out under the lock before it is destroyed and the
// handler never reaches one that is going away.
std::mutex receiverLock;
InterruptSignal *receiver = nullptr;

#ifdef Q_OS_WIN
BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    const std::lock_guard<std::mutex> locked(receiverLock);
    if (!receiver)
        return FALSE;
    interruptions.fetch_add(1);
    // Queued: the signal is emitted on the receiver's thread, after the lock is gone.
    QMetaObject::invokeMethod(receiver, &InterruptSignal::interrupted, Qt::QueuedConnection);
    return TRUE;
}

void installHandler()
{
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void removeHandler()
{
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
}
#else
// The signal handler only counts and writes a byte to a pipe; a notifier on the main
// thread reads it in the event loop, where anything may be done.
int pipeEnds[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> pipeNotifier;
struct sigaction previousAction;

void onSigint(int)
{
    interruptions.fetch_add(1);
    const char byte = 1;
    // Nothing to do about a full pipe: an interruption is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

void deliverToReceiver()
{
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) { }
    InterruptSignal *target = nullptr;
    {
        const std::lock_guard<std::mutex> locked(receiverLock);
        target = receiver;
    }
    if (target)
        emit target->interrupted();
}

void installHandler()
{
    if (::pipe(pipeEnds) != 0)
        return;
    for (const int fd : pipeEnds)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    pipeNotifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(pipeNotifier.get(), &QSocketNotifier::activated, deliverToReceiver);
    struct sigaction action = {};
    action.sa_handler = onSigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &previousAction);
}

void removeHandler()
{
    if (pipeEnds[0] < 0)
        return;
    ::sigaction(SIGINT, &previousAction, nullptr);
    pipeNotifier.reset();
    for (int &fd : pipeEnds)
        ::close(std::exchange(fd, -1));
}
#endif

}

InterruptSignal::InterruptSignal(QObject *parent)
    : QObject(parent)
    , m_countAtStart(interruptions.load())
{
    bool first = false;
    {
        const std::lock_guard<std::mutex> locked(receiverLock);
        m_outer = receiver;
        receiver = this;
        first = m_outer == nullptr;
    }
    // Installed once for the outermost receiver and kept until it goes, so that Ctrl+C
    // keeps working for the receivers that are still there.
    if (first)
        installHandler();
}

InterruptSignal::~InterruptSignal()
{
    bool last = false;
    {
        const std::lock_guard<std::mutex> locked(receiverLock);
        // Receivers go in the reverse order of their making, as scopes end.
        if (receiver == this)
            receiver = m_outer;
        last = receiver == nullptr;
    }
    if (last)
        removeHandler();
}

bool InterruptSignal::raised() const
{
    return interruptions.load() != m_countAtStart;
}
