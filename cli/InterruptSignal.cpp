#include "InterruptSignal.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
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
// Told when the last receiver has gone: the command has ended and its journal is written.
std::condition_variable receiversGone;
// A console close, logoff or shutdown is waiting for that: the handler stays installed.
bool closing = false;

// Windows ends the process as soon as the handler returns from these events, and at the
// latest about 5 s after the close event: the stop is given at once, and the handler
// waits for the command to end, a little less than that.
constexpr std::chrono::milliseconds ClosingWait{4000};

bool endsTheProcess(DWORD event)
{
    return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

BOOL WINAPI onConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && !endsTheProcess(event))
        return FALSE;
    std::unique_lock<std::mutex> locked(receiverLock);
    if (!receiver)
        return FALSE;
    interruptions.fetch_add(1);
    // Queued: the signal is emitted on the receiver's thread, after the lock is gone.
    QMetaObject::invokeMethod(receiver, &InterruptSignal::interrupted, Qt::QueuedConnection);
    if (endsTheProcess(event)) {
        closing = true;
        receiversGone.wait_for(locked, ClosingWait, [] { return receiver == nullptr; });
    }
    return TRUE;
}

void installHandler()
{
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void removeHandler()
{
    bool waited = false;
    {
        const std::lock_guard<std::mutex> locked(receiverLock);
        waited = closing;
    }
    receiversGone.notify_all();
    // The console's thread is still in the handler and the process ends when it returns.
    if (!waited)
        SetConsoleCtrlHandler(onConsoleControl, FALSE);
}
#else
// Ctrl+C, a kill (SIGTERM) and a terminal that went away (SIGHUP) all stop a command
// after its byte in progress: ending at once would leave an analyser half-written and
// its journal record unwritten.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal handler only counts and writes a byte to a pipe; a notifier on the main
// thread reads it in the event loop, where anything may be done.
int pipeEnds[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> pipeNotifier;
struct sigaction previousActions[std::size(StopSignals)];

void onStopSignal(int)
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
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(StopSignals); ++i)
        ::sigaction(StopSignals[i], &action, &previousActions[i]);
}

void removeHandler()
{
    if (pipeEnds[0] < 0)
        return;
    for (size_t i = 0; i < std::size(StopSignals); ++i)
        ::sigaction(StopSignals[i], &previousActions[i], nullptr);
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
