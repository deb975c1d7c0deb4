#include "CellText.h"
#include "ExactDecimalText.h"
#include "LongDoubleReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QString Comma = QStringLiteral(",");
const QString Point = QStringLiteral(".");

// Test names stay on one line of printable ASCII.
void PrintCellText(const std::string &text, std::ostream *os)
{
    constexpr std::size_t Shown = 40;
    *os << '"';
    for (std::size_t i = 0; i < text.size() && i < Shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            *os << c;
        } else {
            const char *hex = "0123456789ABCDEF";
            *os << '<' << hex[c >> 4] << hex[c & 15] << '>';
        }
    }
    *os << '"';
    if (text.size() > Shown)
        *os << "... (" << text.size() << " chars)";
}

struct DecimalCase
{
    std::string text; // UTF-8
    QString separator;
    long double value;
};

void PrintTo(const DecimalCase &c, std::ostream *os)
{
    PrintCellText(c.text, os);
    *os << " with '" << c.separator.toStdString() << "'";
}

class DecimalAccepted : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalAccepted, ReadsTheValue)
{
    const DecimalCase &c = GetParam();
    if (!LongDoubleIsExtended)
        GTEST_SKIP() << "the expected values are written as 80-bit long double";
    const std::optional<ExtendedFloat> value =
        DecimalFromText(QString::fromStdString(c.text), c.separator);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, ExtendedFromLongDouble(c.value));
}

const long double Two64 = std::ldexp(1.0L, 64);

INSTANTIATE_TEST_SUITE_P(
    Grammar, DecimalAccepted,
    ::testing::Values(DecimalCase{"0,5", Comma, 0.5L}, DecimalCase{"   0,5   ", Comma, 0.5L},
                      DecimalCase{"-0,5", Comma, -0.5L}, DecimalCase{"  +2,5 ", Comma, 2.5L},
                      DecimalCase{"5", Comma, 5.0L}, DecimalCase{"5,", Comma, 5.0L},
                      DecimalCase{",5", Comma, 0.5L}, DecimalCase{",", Comma, 0.0L},
                      DecimalCase{"-,", Comma, -0.0L}, DecimalCase{",e5", Comma, 0.0L},
                      DecimalCase{"007", Comma, 7.0L}, DecimalCase{"1E3", Comma, 1000.0L},
                      DecimalCase{"1e+3", Comma, 1000.0L}, DecimalCase{"2,5e-1", Comma, 0.25L},
                      DecimalCase{"-1,2345", Comma, -1.2345L}, DecimalCase{"0,1", Comma, 0.1L},
                      DecimalCase{"70000", Comma, 70000.0L}, DecimalCase{"1e39", Comma, 1e39L},
                      DecimalCase{"0.5", Point, 0.5L}, DecimalCase{" 1.25e2 ", Point, 125.0L},
                      DecimalCase{"15", QString(), 15.0L}));

// Correct rounding to the 64-bit significand, and the edges of long double's range.
INSTANTIATE_TEST_SUITE_P(
    Rounding, DecimalAccepted,
    ::testing::Values(
        DecimalCase{"18446744073709551617", Comma, Two64},     // tie to even, down
        DecimalCase{"18446744073709551619", Comma, Two64 + 4}, // tie to even, up
        DecimalCase{"18446744073709551617,000000000000000000001", Comma, Two64 + 2},
        DecimalCase{"0,000000000000000000000000000000000000000000000000001e51", Comma, 1.0L},
        DecimalCase{"1" + std::string(400, '0') + "e-400", Comma, 1.0L},
        DecimalCase{"1,1e4932", Comma, 1.1e4932L}, DecimalCase{"1e-4940", Comma, 1e-4940L},
        DecimalCase{"1e-5000", Comma, 0.0L}, DecimalCase{"1e-99999999999999999999", Comma, 0.0L},
        DecimalCase{"0e99999999999999999999", Comma, 0.0L}));

struct RejectedCase
{
    std::string text; // UTF-8
    QString separator;
};

void PrintTo(const RejectedCase &c, std::ostream *os)
{
    PrintCellText(c.text, os);
    *os << " with '" << c.separator.toStdString() << "'";
}

class DecimalRejected : public ::testing::TestWithParam<RejectedCase>
{
};

TEST_P(DecimalRejected, Fails)
{
    const RejectedCase &c = GetParam();
    EXPECT_FALSE(DecimalFromText(QString::fromStdString(c.text), c.separator).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, DecimalRejected,
    ::testing::Values(
        RejectedCase{"", Comma}, RejectedCase{"   ", Comma}, RejectedCase{"+", Comma},
        RejectedCase{"-", Comma}, RejectedCase{"e5", Comma}, RejectedCase{"0.5", Comma},
        RejectedCase{"1 000", Comma}, RejectedCase{"1,000,5", Comma}, RejectedCase{"1,,5", Comma},
        RejectedCase{"1e", Comma}, RejectedCase{"1e+", Comma}, RejectedCase{"1E-", Comma},
        RejectedCase{"1e5,5", Comma}, RejectedCase{"--1", Comma}, RejectedCase{"+-1", Comma},
        RejectedCase{"1-", Comma}, RejectedCase{"0x10", Comma}, RejectedCase{"$10", Comma},
        RejectedCase{"1 2", Comma}, RejectedCase{"1,5x", Comma}, RejectedCase{"\t1", Comma},
        RejectedCase{"1\t", Comma}, RejectedCase{"inf", Comma}, RejectedCase{"nan", Comma},
        RejectedCase{"1 e5", Comma}, RejectedCase{"1e 5", Comma}, RejectedCase{"- 1", Comma},
        RejectedCase{"\u00a01", Comma}, RejectedCase{"\u0661", Comma},
        RejectedCase{"\uff11", Comma}, RejectedCase{"1'000", Comma}, RejectedCase{"0,5", Point},
        RejectedCase{"1.000,5", Point}, RejectedCase{"1,5", QString()},
        RejectedCase{"1.5", QString()}));

INSTANTIATE_TEST_SUITE_P(OutOfRange, DecimalRejected,
                         ::testing::Values(RejectedCase{"1,2e4932", Comma},
                                           RejectedCase{"-1e5000", Comma},
                                           RejectedCase{"1e99999999999999999999", Comma}));

TEST(DecimalFromText, TinyNegativeValueBecomesZero)
{
    const std::optional<ExtendedFloat> value = DecimalFromText(QStringLiteral("-1e-5000"), Comma);
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(value->isZero());
}

// Denormals written with all 11 516 digits of their exact value, where rounding is
// decided by the last digits. (glibc 2.36's strtold gets the three-quarter case wrong.)
TEST(DecimalFromText, LongDenormalRoundsToNearest)
{
    const quint64 top = quint64(1) << 63;
    struct Case
    {
        quint64 significand;
        bool plusHalf;
        quint64 rounded;
    };
    // At 2^-16383 the grid of denormals is two units of a 64-bit significand.
    for (const Case c : {Case{top | 1, false, top},       // halfway, down to even
                         Case{top | 3, false, top | 4},   // halfway, up to even
                         Case{top | 1, true, top | 2},    // three quarters of a step
                         Case{top | 2, true, top | 2}}) { // a quarter of a step
        const ExactDecimal exact = ExactDecimalOf(c.significand, c.plusHalf, -16383);
        const QString text =
            QString::fromStdString(exact.digits + "e" + std::to_string(exact.decimalExponent));
        const std::optional<ExtendedFloat> value = DecimalFromText(text, Comma);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->significand, c.rounded)
            << std::hex << c.significand << (c.plusHalf ? " and a half" : "");
        EXPECT_EQ(value->exponent, -16383);
    }
}

struct WholeCase
{
    const char *text; // UTF-8
    qint32 value;
};

void PrintTo(const WholeCase &c, std::ostream *os)
{
    PrintCellText(c.text, os);
}

class WholeAccepted : public ::testing::TestWithParam<WholeCase>
{
};

TEST_P(WholeAccepted, ReadsTheValue)
{
    const std::optional<qint32> value = WholeFromText(QString::fromUtf8(GetParam().text));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().value);
}

constexpr qint32 Int32Min = std::numeric_limits<qint32>::min();

INSTANTIATE_TEST_SUITE_P(
    Grammar, WholeAccepted,
    ::testing::Values(WholeCase{"0", 0}, WholeCase{"00", 0}, WholeCase{"-0", 0},
                      WholeCase{"300", 300}, WholeCase{"-1", -1}, WholeCase{"   42", 42},
                      WholeCase{"+42", 42}, WholeCase{"007", 7},
                      WholeCase{"2147483647", 2147483647}, WholeCase{"-2147483648", Int32Min},
                      WholeCase{"0000000000002147483647", 2147483647}, WholeCase{"$ff", 255},
                      WholeCase{"$FF", 255}, WholeCase{"x1F", 31}, WholeCase{"X1f", 31},
                      WholeCase{"0x10", 16}, WholeCase{"0X10", 16}, WholeCase{"$00000000FF", 255},
                      WholeCase{"$7FFFFFFF", 2147483647}, WholeCase{"$80000000", Int32Min},
                      WholeCase{"$FFFFFFFF", -1}, WholeCase{"-$10", -16}, WholeCase{"+$10", 16},
                      WholeCase{"-0x1", -1}, WholeCase{"  -$FFFFFFFF", 1}));

struct WholeText
{
    const char *text; // UTF-8
};

void PrintTo(const WholeText &c, std::ostream *os)
{
    PrintCellText(c.text, os);
}

class WholeRejected : public ::testing::TestWithParam<WholeText>
{
};

TEST_P(WholeRejected, Fails)
{
    EXPECT_FALSE(WholeFromText(QString::fromUtf8(GetParam().text)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, WholeRejected,
    ::testing::ValuesIn(std::vector<WholeText>{
        {""},     {" "},    {"-"},   {"+"},   {"42 "}, {"4 2"},    {"10 "},     {"1.0"},
        {"1,0"},  {"1e3"},  {"- 1"}, {"+-1"}, {"--1"}, {"\t1"},    {"$"},       {"x"},
        {"X"},    {"0x"},   {"0X"},  {"-$"},  {"$g"},  {"$ 1F"},   {"$-1"},     {"0x-1"},
        {"0x$1"}, {"$0x1"}, {"x 1"}, {"1h"},  {"0b1"}, {"\u0661"}, {"$\u0661"}, {"\u00a01"}}));

INSTANTIATE_TEST_SUITE_P(OutOfRange, WholeRejected,
                         ::testing::ValuesIn(std::vector<WholeText>{{"2147483648"},
                                                                    {"-2147483649"},
                                                                    {"99999999999999999999999"},
                                                                    {"$100000000"},
                                                                    {"-$100000000"},
                                                                    {"0x0123456789ABCDEF"}}));

}
