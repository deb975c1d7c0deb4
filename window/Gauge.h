#pragma once

#include <QColor>
#include <QProgressBar>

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_foreColor = Qt::black;
};
