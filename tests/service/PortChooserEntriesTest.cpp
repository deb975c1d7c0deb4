#include "PortChooserEntries.h"

#include <gtest/gtest.h>

namespace {

using Entry = PortChooserEntries::Entry;

struct EntriesCase
{
    const char *name;
    QStringList present;
    QString chosen;
    QList<Entry> entries;
    int chosenEntry;
};

void PrintTo(const EntriesCase &c, std::ostream *os)
{
    *os << c.name;
}

class Entries : public ::testing::TestWithParam<EntriesCase>
{
};

TEST_P(Entries, KeepTheChosenPortOrMarkItAbsentAtItsPlace)
{
    const EntriesCase &c = GetParam();
    const PortChooserEntries result = PortChooserEntries::of(c.present, c.chosen);
    EXPECT_EQ(result.entries, c.entries);
    EXPECT_EQ(result.chosen, c.chosenEntry);
}

INSTANTIATE_TEST_SUITE_P(
    PortList, Entries,
    ::testing::Values(EntriesCase{"none chosen takes the first",
                                  {"COM3", "COM5"},
                                  "",
                                  {{"COM3", true}, {"COM5", true}},
                                  0},
                      EntriesCase{"no ports at all", {}, "", {}, -1},
                      EntriesCase{"the chosen one present",
                                  {"COM3", "COM5"},
                                  "COM5",
                                  {{"COM3", true}, {"COM5", true}},
                                  1},
                      EntriesCase{"the chosen one gone stays, absent, in its place",
                                  {"COM3", "COM7"},
                                  "COM5",
                                  {{"COM3", true}, {"COM5", false}, {"COM7", true}},
                                  1}),
    [](const ::testing::TestParamInfo<EntriesCase> &info) { return std::to_string(info.index); });

TEST(PortChooserEntries, AnotherLetterCaseIsTheSamePortOnWindowsOnly)
{
    const PortChooserEntries result =
        PortChooserEntries::of({"COM3", "/dev/ttyUSB0"}, "/dev/ttyusb0");
    ASSERT_GE(result.chosen, 0);
#ifdef Q_OS_WIN
    // Windows names a port in any letter case.
    EXPECT_EQ(result.entries.size(), 2);
    EXPECT_EQ(result.entries[result.chosen], (Entry{"/dev/ttyUSB0", true}));
#else
    // Device nodes differing in case are other devices: the chosen one is absent.
    EXPECT_EQ(result.entries.size(), 3);
    EXPECT_EQ(result.entries[result.chosen], (Entry{"/dev/ttyusb0", false}));
#endif
}

}
