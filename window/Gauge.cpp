#include "Gauge.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

Gauge::Gauge(QWidget *parent)
    : QProgressBar(parent)
{
    // paintEvent fills the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::stepForward()
{
    // QProgressBar::setValue repaints at once whenever the percentage changes; with
    // updates off it cannot, and turning them back on schedules an ordinary update.
    setUpdatesEnabled(false);
    setValue(std::min(value() + 1, maximum()));
    setUpdatesEnabled(true);
}

void Gauge::showEvent(QShowEvent *event)
{
    // Qt keeps, for every widget above, which children are opaque, and does not renew it
    // when a hidden one is shown: the window, the tab widget and the page were then painted
    // under the gauge at every step. Setting the attribute again renews it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    QProgressBar::showEvent(event);
}

void Gauge::setForeColor(const QColor &color)
{
    m_foreColor = color;
    update();
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const qint64 span = qint64(maximum()) - minimum();
    if (span > 0) {
        const qint64 done = std::clamp<qint64>(qint64(value()) - minimum(), 0, span);
        painter.fillRect(QRect(inside.left(),
                               inside.top(),
                               int(inside.width() * done / span),
                               inside.height()),
                         m_foreColor);
    }
    if (isTextVisible()) {
        const QStaticText &label = laidOut(text());
        const QSizeF size = label.size();
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawStaticText(QPointF(inside.left() + (inside.width() - size.width()) / 2,
                                       inside.top() + (inside.height() - size.height()) / 2),
                               label);
    }
}

void Gauge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_texts.clear();
    QProgressBar::changeEvent(event);
}

const QStaticText &Gauge::laidOut(const QString &text)
{
    auto found = m_texts.find(text);
    if (found == m_texts.end()) {
        QStaticText label(text);
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), font());
        found = m_texts.insert(text, label);
    }
    return found.value();
}
