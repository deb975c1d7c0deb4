#include "PortWatch.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>

#include <dbt.h>
#endif

namespace {

#ifdef Q_OS_WIN
// One adapter brings several reports, and the port's name reaches the registry a moment
// after the first: the ports are read once, when the reports have settled.
constexpr int SettleMs = 500;
#else
constexpr int CheckEveryMs = 2000;
#endif

}

PortWatch::PortWatch(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &PortWatch::portsMayHaveChanged);
#ifdef Q_OS_WIN
    m_timer.setSingleShot(true);
    m_timer.setInterval(SettleMs);
    QCoreApplication::instance()->installNativeEventFilter(this);
#else
    m_timer.setInterval(CheckEveryMs);
    m_timer.start();
#endif
}

PortWatch::~PortWatch()
{
#ifdef Q_OS_WIN
    QCoreApplication::instance()->removeNativeEventFilter(this);
#endif
}

void PortWatch::pause()
{
#ifndef Q_OS_WIN
    m_timer.stop();
#endif
}

void PortWatch::resume()
{
#ifndef Q_OS_WIN
    m_timer.start();
#endif
}

#ifdef Q_OS_WIN
bool PortWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_DEVICECHANGE
        && (msg->wParam == DBT_DEVICEARRIVAL || msg->wParam == DBT_DEVICEREMOVECOMPLETE
            || msg->wParam == DBT_DEVNODES_CHANGED))
        m_timer.start();
    return false;
}
#endif
