#pragma once

#include <QColor>
#include <QHash>
#include <QProgressBar>
#include <QStaticText>

// A progress gauge drawn the same on every platform: a bar in the fore colour on white
// inside a single-line border, with the percentage done in the middle. Range, value and
// text are QProgressBar's.
class Gauge : public QProgressBar
{
    Q_OBJECT

public:
    explicit Gauge(QWidget *parent = nullptr);

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);

    // Moves the bar one step on, holding at the maximum. The paint follows in the event
    // loop rather than at once, so that a progress tick, which the transfer worker waits
    // for, costs next to nothing.
    void stepForward();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The percentage laid out once per text and font, not at every paint.
    const QStaticText &laidOut(const QString &text);

    QColor m_foreColor = Qt::black;
    QHash<QString, QStaticText> m_texts;
};
