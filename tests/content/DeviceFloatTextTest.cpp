// Device words back into the shortest text that a table cell can hold for them.
#include "CellText.h"
#include "DeviceFloatText.h"
#include "FPConvert.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <random>
#include <vector>

namespace {

const QString Point = QStringLiteral(".");
const QString Comma = QStringLiteral(",");

// Packs a word from the exponent as a signed byte in bits 24 to 31, the sign in bit 23, a leading
// one in bit 22 and 22 fraction bits. makeWord(-1, false, 0) is 0xFF400000, one half. The leading
// one is set unconditionally, so zero cannot be built here; the mask lets callers pass raw random
// numbers.
quint32 makeWord(int exponent, bool negative, quint32 fraction)
{
    return (quint32(quint8(qint8(exponent))) << 24) | (negative ? 0x800000u : 0u) | 0x400000u
        | (fraction & 0x3FFFFFu);
}

// Reads the text and converts it the way a table cell would be. A refused text or a range error
// counts as not giving the word, so neighbours beyond the largest value need no special handling.
bool encodesTo(const QString &text, const QString &separator, quint32 word)
{
    const auto value = DecimalFromText(text, separator);
    if (!value)
        return false;
    try {
        return FloatToDevice(*value) == word;
    } catch (const DeviceFloatRangeError &) {
        return false;
    }
}

// The significant digits and the power of ten of a text the function gave:
// value = digits x 10^exponent.
struct Digits
{
    QString digits;
    int exponent = 0;
};

Digits digitsOf(const QString &text, const QString &separator)
{
    static const QRegularExpression form(QStringLiteral("^-?(\\d+)(?:%1(\\d+))?(?:E(-?\\d+))?$"));
    // The separator is escaped because an unescaped point would match any character.
    const QRegularExpression pattern(form.pattern().arg(QRegularExpression::escape(separator)));
    const auto match = pattern.match(text);
    // A mismatch is recorded but does not stop the helper: the captures are then empty, and
    // shorterNeighbours returns no texts for fewer than two digits.
    EXPECT_TRUE(match.hasMatch()) << text.toStdString();
    Digits d;
    d.digits = match.captured(1) + match.captured(2);
    // A missing E part converts to 0. For 2.938736E-39 the six fraction digits make it 2938736 x
    // 10^-45.
    d.exponent = match.captured(3).toInt() - int(match.captured(2).size());
    // Leading zeros go without touching the exponent, while each trailing zero removed below
    // raises it by one: 0.5 becomes 5 x 10^-1 and 70000 becomes 7 x 10^4. Both loops keep one
    // digit, so zero stays "0".
    while (d.digits.size() > 1 && d.digits.startsWith(QLatin1Char('0')))
        d.digits.remove(0, 1);
    while (d.digits.size() > 1 && d.digits.endsWith(QLatin1Char('0'))) {
        d.digits.chop(1);
        ++d.exponent;
    }
    return d;
}

// digits x 10^exponent in E notation, with the sign of the word.
QString scientific(bool negative, QString digits, int exponent)
{
    return (negative ? QStringLiteral("-") : QString()) + digits + QStringLiteral("E")
        + QString::number(exponent);
}

// Shorter texts around the found one: its digits cut to one fewer, the cut raised by one
// unit, and the units on either side of those. None of them may give the word back.
std::vector<QString> shorterNeighbours(const QString &text, const QString &separator, bool negative)
{
    // Trying n - 1 digits is enough, since a text with still fewer digits equals one padded with
    // zeros to that length. For 1.2345 the digits are 12345 x 10^-4, the cut is 1234, and the
    // texts are 1233E-3 to 1236E-3.
    const Digits d = digitsOf(text, separator);
    std::vector<QString> texts;
    const int n = int(d.digits.size());
    if (n < 2)
        return texts;
    const int exponent = d.exponent + 1;
    // At most 17 digits are taken so that the number fits a qlonglong; extra puts the places
    // dropped beyond them back into the exponent.
    const qlonglong cut = d.digits.left(std::min(n - 1, 17)).toLongLong();
    const int extra = std::max(0, n - 1 - 17);
    for (qlonglong delta = -1; delta <= 2; ++delta) {
        if (cut + delta < 0)
            continue;
        texts.push_back(scientific(negative, QString::number(cut + delta), exponent + extra));
    }
    return texts;
}

// Every exponent, both signs, and the fractions at the edges and in between.
std::vector<quint32> generatedWords()
{
    std::vector<quint32> words;
    std::mt19937 random(20261217);
    const quint32 edges[] = {0, 1, 2, 0x1FFFFF, 0x200000, 0x200001, 0x3FFFFE, 0x3FFFFF};
    // 127 is left out because FloatToDevice reports a range error there. With 8 edge and 24 random
    // fractions for each sign, this makes 255 x 2 x 32 = 16320 words, the same ones on each run
    // because the seed is fixed.
    for (int exponent = -128; exponent <= 126; ++exponent) {
        for (const bool negative : {false, true}) {
            for (const quint32 fraction : edges)
                words.push_back(makeWord(exponent, negative, fraction));
            for (int i = 0; i < 24; ++i)
                words.push_back(makeWord(exponent, negative, random()));
        }
    }
    return words;
}

TEST(ShortestDecimalText, EveryGeneratedWordComesBackAndNoShorterTextDoes)
{
    for (const QString &separator : {Point, Comma}) {
        for (const quint32 word : generatedWords()) {
            const auto text = ShortestDecimalText(word, separator);
            // Must stop the test on failure, as the text is dereferenced next.
            ASSERT_TRUE(text) << std::hex << word;
            ASSERT_TRUE(encodesTo(*text, separator, word)) << text->toStdString();
            for (const QString &shorter : shorterNeighbours(*text, separator, word & 0x800000u))
                ASSERT_FALSE(encodesTo(shorter, separator, word))
                    << std::hex << word << ": " << shorter.toStdString() << " is shorter than "
                    << text->toStdString();
        }
    }
}

struct TextCase
{
    const char *what;
    quint32 word;
    const char *point;
    const char *comma;
};

class KnownWords : public ::testing::TestWithParam<TextCase>
{
};

// The shortest text need not be the word's exact value, only one that converts to it. The largest
// word is 2^127 - 2^104, about 1.70141163E38; 1.7014117E38 lies slightly above it and is truncated
// back.
TEST_P(KnownWords, GiveTheirShortestText)
{
    const TextCase &c = GetParam();
    const auto withPoint = ShortestDecimalText(c.word, Point);
    const auto withComma = ShortestDecimalText(c.word, Comma);
    ASSERT_TRUE(withPoint && withComma);
    EXPECT_EQ(withPoint->toStdString(), c.point);
    EXPECT_EQ(withComma->toStdString(), c.comma);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownWords,
    ::testing::Values(TextCase{"zero", 0x00000000, "0", "0"}, TextCase{"one", 0x00400000, "1", "1"},
                      TextCase{"minus one", 0x00C00000, "-1", "-1"},
                      TextCase{"one half", 0xFF400000, "0.5", "0,5"},
                      TextCase{"0.1 truncated", 0xFC666666, "0.1", "0,1"},
                      TextCase{"-0.1 rounded up", 0xFCE66667, "-0.1", "-0,1"},
                      TextCase{"-2.5", 0x01D00000, "-2.5", "-2,5"},
                      TextCase{"1.2345", 0x004F020C, "1.2345", "1,2345"},
                      TextCase{"-1.2345", 0x00CF020D, "-1.2345", "-1,2345"},
                      TextCase{"70000", 0x10445C00, "70000", "70000"},
                      TextCase{"100", 0x06640000, "100", "100"},
                      TextCase{"smallest", 0x80400000, "2.938736E-39", "2,938736E-39"},
                      TextCase{"largest", 0x7E7FFFFF, "1.7014117E38", "1,7014117E38"}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in these names and requires them
        // to be unique, so "-2.5" becomes _2_5. Two descriptions that differ only in punctuation
        // would collide.
        std::string name;
        for (const char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// These words have no text because FloatToDevice does not produce them: negative zero converts to
// the all-zero word, other results carry the leading one in bit 22, and 2^127 is a range error.
TEST(ShortestDecimalText, NoTextForAWordThatNoValueGives)
{
    EXPECT_FALSE(ShortestDecimalText(0x00800000, Point)) << "negative zero";
    EXPECT_FALSE(ShortestDecimalText(0x00123456, Point)) << "leading one clear";
    EXPECT_FALSE(ShortestDecimalText(0x7F400000, Point)) << "2^127";
}

// The value is the low 23 bits times 2^(exponent - 22); for 0xFC666666 the exponent is -4, hence
// 2^-26. A double holds 23 bits exactly even at 2^-128, so comparing with == is sound.
TEST(FloatFromDevice, IsTheExactValue)
{
    EXPECT_EQ(FloatFromDevice(0), 0.0);
    EXPECT_EQ(FloatFromDevice(0x00400000), 1.0);
    EXPECT_EQ(FloatFromDevice(0x01D00000), -2.5);
    EXPECT_EQ(FloatFromDevice(0x80400000), std::ldexp(1.0, -128));
    EXPECT_EQ(FloatFromDevice(0x7E7FFFFF), std::ldexp(double(0x7FFFFF), 126 - 22));
    EXPECT_EQ(FloatFromDevice(0xFC666666), double(0x666666) * std::ldexp(1.0, -26));
}

// Unlike the shortest text, this one shows what truncation did: the word for 0.1 is slightly less
// than 0.1. 2^-128 equals 5^128 / 10^128, which takes 90 significant digits.
TEST(ExactDecimalText, HasEveryDigit)
{
    EXPECT_EQ(ExactDecimalText(0xFC666666, Comma).toStdString(), "0,0999999940395355224609375");
    EXPECT_EQ(ExactDecimalText(0x80400000, Point).toStdString(),
              "2."
              "938735877055718769921841343055614194546663891930218803771879265696043148636817932128"
              "90625E-39");
}

}
