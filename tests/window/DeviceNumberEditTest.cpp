#include "DeviceNumberEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TypedCase
{
    const char *name;
    const char *typed;
    const char *shown; // text as typed: what the box took of it
    int number;        // read while the text stands
    int afterFocusOut;
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeviceNumberTyping : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(DeviceNumberTyping, TakesDigitsAndSignsAndCorrectsWhenFocusLeaves)
{
    const TypedCase &c = GetParam();
    DeviceNumberEdit edit;
    edit.setValue(5);
    edit.selectAll();

    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));

    EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(edit.deviceNumber(), c.number);

    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &focusOut);

    EXPECT_EQ(edit.value(), c.afterFocusOut);
    EXPECT_EQ(edit.text(), QString::number(c.afterFocusOut));
    EXPECT_EQ(edit.deviceNumber(), c.afterFocusOut);
}

INSTANTIATE_TEST_SUITE_P(Window, DeviceNumberTyping,
                         ::testing::Values(TypedCase{"InRange", "1234", "1234", 1234, 1234},
                                           TypedCase{"Highest", "65535", "65535", 65535, 65535},
                                           TypedCase{"AboveRange", "70000", "70000", 65535, 65535},
                                           TypedCase{"FarAboveRange",
                                                     "99999999999999999999999",
                                                     "99999999999999999999999",
                                                     65535,
                                                     65535},
                                           TypedCase{"Zero", "0", "0", 1, 1},
                                           TypedCase{"Negative", "-7", "-7", 1, 1},
                                           TypedCase{"PlusSign", "+42", "+42", 42, 42},
                                           TypedCase{"SignOnly", "-", "-", 1, 1},
                                           TypedCase{"SignsOnly", "+-+", "+-+", 1, 1},
                                           TypedCase{"LettersRefused", "1a2b", "12", 12, 12},
                                           TypedCase{"SpaceAndPointRefused", "3 .4", "34", 34, 34}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceNumberEdit, EmptyTextReadsAsOneAndArrowsStayInRange)
{
    DeviceNumberEdit edit;
    EXPECT_EQ(edit.value(), 1);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.deviceNumber(), 1);

    edit.setValue(65535);
    edit.stepUp();
    EXPECT_EQ(edit.value(), 65535);
    edit.setValue(1);
    edit.stepDown();
    EXPECT_EQ(edit.value(), 1);
}

}
