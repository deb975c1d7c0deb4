#include "ProgressTicks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct TickCase
{
    int total;
    int step;
    int ticks;
    int firstTickAfter;
    int lastTickAfter;
};

void PrintTo(const TickCase &c, std::ostream *os)
{
    *os << c.total << " bytes";
}

class ProgressTickTable : public ::testing::TestWithParam<TickCase>
{
};

TEST_P(ProgressTickTable, TicksAfterEveryStepthByte)
{
    const TickCase &c = GetParam();
    ProgressTicks ticks(quint16(c.total));
    std::vector<int> after;
    for (int byte = 1; byte <= c.total; ++byte) {
        if (ticks.byteDone())
            after.push_back(byte);
    }
    EXPECT_EQ(ticks.step(), c.step);
    ASSERT_EQ(int(after.size()), c.ticks);
    EXPECT_EQ(after.front(), c.firstTickAfter);
    EXPECT_EQ(ticks.bytesPerTick(), c.firstTickAfter) << "what one tick stands for";
    EXPECT_EQ(after.back(), c.lastTickAfter);
    for (size_t k = 1; k < after.size(); ++k)
        EXPECT_EQ(after[k] - after[k - 1], ticks.bytesPerTick()) << "tick " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressTickTable,
    ::testing::Values(TickCase{1, 0, 1, 1, 1}, TickCase{20, 0, 20, 1, 20},
                      TickCase{99, 0, 99, 1, 99}, TickCase{100, 1, 100, 1, 100},
                      TickCase{199, 1, 199, 1, 199}, TickCase{250, 2, 125, 2, 250},
                      TickCase{326, 3, 108, 3, 324}, TickCase{1000, 10, 100, 10, 1000},
                      TickCase{34816, 348, 100, 348, 34800},
                      // The next threshold would pass 65535 here: no extra ticks at the end.
                      TickCase{65535, 655, 100, 655, 65500}));

}
