#include "WindowShown.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Quits the loop once the window's first paint event has been handled in full.
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget &window, QEventLoop &loop)
        : m_window(window)
        , m_loop(loop)
    {
        m_window.installEventFilter(this);
    }

    ~FirstPaintWatcher() override { m_window.removeEventFilter(this); }

    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued: runs once this paint and the rest of the repaint it belongs to are done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    painted = m_window.windowHandle() && m_window.windowHandle()->isExposed();
                    m_loop.quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &m_window;
    QEventLoop &m_loop;
    bool m_seen = false;
};

}

bool showAndWaitForFirstPaint(QWidget &window, int timeoutMs)
{
    QEventLoop loop;
    FirstPaintWatcher watcher(window, loop);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    return watcher.painted;
}
