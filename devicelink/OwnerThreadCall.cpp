#include "OwnerThreadCall.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QObject>

#include <exception>

std::shared_ptr<OwnerThreadCall> OwnerThreadCall::create(QObject *receiver)
{
    return std::shared_ptr<OwnerThreadCall>(new OwnerThreadCall(receiver));
}

OwnerThreadCall::OwnerThreadCall(QObject *receiver)
    : m_receiver(receiver)
{
}

void OwnerThreadCall::run(std::function<void()> call)
{
    quint64 ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_abandoned)
            return;
        ticket = ++m_posted;
    }

    // The worker's wait ends when the posted call has run, and also when it is dropped
    // undelivered: its last copy then releases this guard.
    auto self = shared_from_this();
    std::shared_ptr<void> doneGuard(nullptr, [self, ticket](void *) { self->markDone(ticket); });
    QMetaObject::invokeMethod(
        m_receiver,
        [self, call = std::move(call), doneGuard]() {
            if (self->isAbandoned())
                return;
            try {
                call();
            } catch (const std::exception &e) {
                qCritical("Unhandled error in a device link event: %s", e.what());
            } catch (...) {
                qCritical("Unhandled error in a device link event");
            }
        },
        Qt::QueuedConnection);
    doneGuard.reset();

    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_abandoned || m_done >= ticket; });
}

void OwnerThreadCall::abandon()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
    }
    m_changed.notify_all();
    QCoreApplication::removePostedEvents(m_receiver, QEvent::MetaCall);
}

bool OwnerThreadCall::isAbandoned() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_abandoned;
}

bool OwnerThreadCall::isPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done < m_posted;
}

void OwnerThreadCall::markDone(quint64 ticket)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (ticket > m_done)
            m_done = ticket;
    }
    m_changed.notify_all();
}
