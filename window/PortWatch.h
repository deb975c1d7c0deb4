#pragma once

#include <QObject>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#endif

// Tells when the serial ports present may have changed: on Windows when the system
// reports a device change (an adapter plugged in or out); elsewhere, where no such
// report reaches a window, every few seconds while it is not paused.
class PortWatch : public QObject
#ifdef Q_OS_WIN
    ,
                  public QAbstractNativeEventFilter
#endif
{
    Q_OBJECT

public:
    explicit PortWatch(QObject *parent = nullptr);
    ~PortWatch() override;

    // While a transfer runs nothing looks at the ports.
    void pause();
    void resume();

#ifdef Q_OS_WIN
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
#endif

signals:
    void portsMayHaveChanged();

private:
    QTimer m_timer;
};
