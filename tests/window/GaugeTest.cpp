#include "Gauge.h"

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
