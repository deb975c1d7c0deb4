#include "SerialPortList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// The comma text read back, as a program given it would read it.
QStringList ParseCommaText(const QString &text)
{
    QStringList names;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };

    skipBlanks();
    while (i < n) {
        QString name;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        name.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name.append(text[i++]);
            }
        } else {
            const int start = i;
            while (i < n && !isBlank(text[i]) && text[i] != QLatin1Char(','))
                ++i;
            name = text.mid(start, i - start);
        }
        names.append(name);
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            if (i == n)
                names.append(QString());
            skipBlanks();
        }
    }
    return names;
}

struct SortCase
{
    const char *what;
    QStringList names;
    QStringList expected;
};

void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.what;
}

class PortNameOrder : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(PortNameOrder, SortsCaseInsensitivelyAndKeepsTheFirstOfEqualNames)
{
    EXPECT_EQ(SortPortNames(GetParam().names), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortNameOrder,
    ::testing::Values(
        SortCase{"character by character", {"COM3", "COM1", "COM10"}, {"COM1", "COM10", "COM3"}},
        SortCase{"COM10 before COM2", {"COM2", "COM10"}, {"COM10", "COM2"}},
        SortCase{"same name twice", {"COM4", "COM4"}, {"COM4"}},
        SortCase{"names differing in case: first wins", {"com5", "COM1", "COM5"}, {"COM1", "com5"}},
        SortCase{"case does not order", {"comb", "COMA", "coMc"}, {"COMA", "comb", "coMc"}},
        SortCase{"paths of simulated ports",
                 {"/tmp/b/sim", "/dev/pts/7", "/tmp/a/sim"},
                 {"/dev/pts/7", "/tmp/a/sim", "/tmp/b/sim"}},
        SortCase{"no names", {}, {}}));

struct CommaCase
{
    const char *what;
    QStringList names;
    const char *text;
};

void PrintTo(const CommaCase &c, std::ostream *os)
{
    *os << c.what;
}

class CommaTextForm : public ::testing::TestWithParam<CommaCase>
{
};

TEST_P(CommaTextForm, QuotesOnlyWhatNeedsItAndParsesBack)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(CommaText(GetParam().names), text);
    EXPECT_EQ(ParseCommaText(text), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextForm,
    ::testing::Values(
        CommaCase{"plain names bare", {"COM1", "COM10", "COM3"}, "COM1,COM10,COM3"},
        CommaCase{"one name", {"COM1"}, "COM1"}, CommaCase{"empty list", {}, ""},
        CommaCase{"space", {"My Port", "COM2"}, "\"My Port\",COM2"},
        CommaCase{"comma", {"a,b"}, "\"a,b\""},
        CommaCase{"double quote doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        CommaCase{"quote without space", {"x\"y"}, "\"x\"\"y\""},
        CommaCase{"control character", {QStringLiteral("tab\there")}, "\"tab\there\""},
        CommaCase{"empty name", {"COM1", "", "COM2"}, "COM1,\"\",COM2"},
        CommaCase{"device paths bare",
                  {"/dev/pts/3", "/tmp/x/analyser"},
                  "/dev/pts/3,/tmp/x/analyser"},
        CommaCase{"non-ASCII bare", {QStringLiteral("Порт1")}, "Порт1"}));

struct ParseCase
{
    const char *what;
    const char *text;
    QStringList expected;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.what;
}

class CommaTextParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CommaTextParsing, ReadsTheListForm)
{
    EXPECT_EQ(ParseCommaText(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextParsing,
    ::testing::Values(ParseCase{"blanks around names", "  COM1 , COM2  ", {"COM1", "COM2"}},
                      ParseCase{"trailing comma gives an empty name", "COM1,", {"COM1", ""}},
                      ParseCase{"empty field", "COM1,,COM2", {"COM1", "", "COM2"}},
                      ParseCase{"blank separates unquoted names", "COM1 COM2", {"COM1", "COM2"}},
                      ParseCase{"unterminated quote runs to the end", "\"COM1,COM2", {"COM1,COM2"}},
                      ParseCase{"only blanks", "   ", {}}));

TEST(CommaTextRoundTrip, OddNamesSurvive)
{
    const QStringList names = {"",
                               " ",
                               ",",
                               "\"",
                               "\"\"",
                               "a \"b\", c",
                               QStringLiteral("x\ny"),
                               QStringLiteral("\x7f"),
                               "trailing ",
                               " leading",
                               "COM1"};
    EXPECT_EQ(ParseCommaText(CommaText(names)), names);
}

#ifndef Q_OS_WIN
TEST(EnumSerialPorts, AddsTheExtraPortsSortedAndWithoutDuplicates)
{
    qputenv("EXTRA_SERIAL_PORTS",
            "/tmp/sim-z/port, /tmp/sim-a/port,/tmp/SIM-A/port,,/tmp/sim-a/port");
    const QStringList ports = ParseCommaText(EnumSerialPorts());
    qunsetenv("EXTRA_SERIAL_PORTS");

    EXPECT_EQ(ports, SortPortNames(ports));
    EXPECT_EQ(ports.count(QStringLiteral("/tmp/sim-a/port")), 1);
    EXPECT_EQ(ports.count(QStringLiteral("/tmp/sim-z/port")), 1);
    EXPECT_FALSE(ports.contains(QStringLiteral("/tmp/SIM-A/port")));
    EXPECT_FALSE(ports.contains(QString()));
    EXPECT_LT(ports.indexOf(QStringLiteral("/tmp/sim-a/port")),
              ports.indexOf(QStringLiteral("/tmp/sim-z/port")));
}
#endif

}
