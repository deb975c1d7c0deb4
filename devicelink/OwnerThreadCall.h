#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

// Runs a call from a worker thread on the thread of a receiving object and lets the
// worker wait until the call has run there. Unlike a blocking-queued call, the wait also
// ends when the receiving side abandons the calls, so a receiver that is itself waiting
// for the worker (its destructor) can never deadlock with it.
class OwnerThreadCall : public std::enable_shared_from_this<OwnerThreadCall>
{
public:
    static std::shared_ptr<OwnerThreadCall> create(QObject *receiver);

    // Worker side. Returns once the call has run on the receiver's thread, or at once
    // (without running it) when the calls have been abandoned.
    void run(std::function<void()> call);

    // Receiver side: no call runs from now on, a waiting worker goes on at once, and
    // calls not yet delivered are dropped.
    void abandon();

    bool isAbandoned() const;
    // A call has been posted and has neither run nor been dropped yet.
    bool isPending() const;

private:
    explicit OwnerThreadCall(QObject *receiver);
    void markDone(quint64 ticket);

    QObject *m_receiver;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_abandoned = false;
    quint64 m_posted = 0;
    quint64 m_done = 0;
};
