#include "Gauge.h"
#include "WaitFor.h"

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(Gauge, StepsForwardAndHoldsAtItsMaximum)
{
    Gauge gauge;
    gauge.setRange(0, 3);
    gauge.setValue(0);
    for (int expected : {1, 2, 3, 3, 3}) {
        gauge.stepForward();
        EXPECT_EQ(gauge.value(), expected);
    }
    EXPECT_TRUE(gauge.updatesEnabled());
    EXPECT_EQ(gauge.text(), QStringLiteral("100%"));
}

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }

    int of(QObject *widget) const { return m_counts.value(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return false;
    }

private:
    QHash<QObject *, int> m_counts;
};

}

// As in the window: a gauge hidden until a transfer starts, at the bottom of a page that has
// been painted without it. Its steps repaint the gauge only, not the page under it.
TEST(Gauge, ItsStepsRepaintItAloneOnceShown)
{
    QWidget page;
    QVBoxLayout layout(&page);
    QLabel label(QStringLiteral("Главная"));
    Gauge gauge;
    layout.addWidget(&label);
    layout.addWidget(&gauge);
    gauge.hide();
    gauge.setRange(0, 125);
    gauge.setValue(0);
    PaintCounter paints{&page, &gauge};
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(waitFor([&] { return paints.of(&page) > 0; }));

    for (int transfer = 0; transfer < 2; ++transfer) {
        gauge.show();
        ASSERT_TRUE(waitFor([&] { return paints.of(&gauge) > 0 && !gauge.isHidden(); }));
        const int pagePaints = paints.of(&page);
        for (int step = 1; step <= 10; ++step) {
            const int gaugePaints = paints.of(&gauge);
            gauge.stepForward();
            ASSERT_TRUE(waitFor([&] { return paints.of(&gauge) > gaugePaints; }));
        }
        EXPECT_EQ(paints.of(&page), pagePaints) << "transfer " << transfer;
        gauge.hide();
        gauge.setValue(0);
    }
}

// The percentage is laid out once per text; a new font lays it out again.
TEST(Gauge, DrawsItsPercentageInTheFontItHasNow)
{
    Gauge gauge;
    gauge.resize(305, 26);
    gauge.setRange(0, 125);
    gauge.setValue(37);
    const auto drawn = [&gauge] {
        QImage image(gauge.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        gauge.render(&image);
        return image;
    };
    const QImage small = drawn();
    EXPECT_EQ(drawn(), small);

    QFont large = gauge.font();
    large.setPixelSize(20);
    gauge.setFont(large);
    const QImage larger = drawn();
    EXPECT_NE(larger, small);

    QImage expected(gauge.size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        Gauge fresh;
        fresh.resize(gauge.size());
        fresh.setRange(0, 125);
        fresh.setValue(37);
        fresh.setFont(large);
        fresh.render(&expected);
    }
    EXPECT_EQ(larger, expected);
}
