// The portable decimal path (DecimalFromText, then FloatToDevice) against the same texts
// read with long double, on a machine where long double is the 80-bit type.

#include "CellText.h"
#include "ExactDecimalText.h"
#include "FPConvert.h"
#include "LongDoubleReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const QString Comma = QStringLiteral(",");
const QString Point = QStringLiteral(".");

struct Word
{
    bool rangeError = false;
    quint32 word = 0;
};

bool operator==(const Word &a, const Word &b)
{
    return a.rangeError == b.rangeError && a.word == b.word;
}

template<typename Convert>
Word WordOf(Convert convert)
{
    try {
        return {false, convert()};
    } catch (const DeviceFloatRangeError &) {
        return {true, 0};
    }
}

// One text through both paths; false, with the failure recorded, when they differ.
bool Agrees(const std::string &text, const QString &separator)
{
    const QString cell = QString::fromStdString(text);
    const std::optional<long double> expected = ReferenceDecimalFromText(cell, separator);
    const std::optional<ExtendedFloat> value = DecimalFromText(cell, separator);
    const std::string shown = text.size() > 200
        ? text.substr(0, 200) + "... (" + std::to_string(text.size()) + " chars)"
        : text;
    if (expected.has_value() != value.has_value()) {
        ADD_FAILURE() << '"' << shown << "\" with '" << separator.toStdString()
                      << "': " << (value ? "read" : "refused") << ", the reference "
                      << (expected ? "reads it" : "refuses it");
        return false;
    }
    if (!value)
        return true;
    const ExtendedFloat reference = ExtendedFromLongDouble(*expected);
    if (*value != reference) {
        // glibc's strtold misrounds some denormal results read from more than about 11 000
        // digits (see CellTextTest's LongDenormal case); there only the word, zero, must agree.
        if (text.size() > 11000 && value->exponent < -16382 && reference.exponent < -16382
            && FloatToDevice(*value) == 0)
            return true;
        ADD_FAILURE() << '"' << shown << "\" with '" << separator.toStdString()
                      << "': " << (value->negative ? "-" : "+") << std::hex << value->significand
                      << " * 2^" << std::dec << value->exponent << ", the reference "
                      << (reference.negative ? "-" : "+") << std::hex << reference.significand
                      << " * 2^" << std::dec << reference.exponent;
        return false;
    }
    const Word word = WordOf([&] { return FloatToDevice(*value); });
    const Word referenceWord = WordOf([&] { return ReferenceFloatToDevice(*expected); });
    if (!(word == referenceWord)) {
        ADD_FAILURE() << '"' << shown << "\": word " << std::hex << word.word
                      << (word.rangeError ? " (range error)" : "") << ", the reference "
                      << referenceWord.word << (referenceWord.rangeError ? " (range error)" : "");
        return false;
    }
    return true;
}

class DecimalPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!LongDoubleIsExtended)
            GTEST_SKIP() << "long double is not the 80-bit type here, so it is no reference";
    }
};

// Readable cases: each is read with both separators where it has none of its own.
TEST_F(DecimalPath, TableOfTexts)
{
    const std::vector<std::string> texts{
        // Worked examples of the device format.
        "1",
        "-1",
        "0,5",
        "0,25",
        "100",
        "0",
        "-0",
        "0,1",
        "-0,1",
        "2,5",
        "-2,5",
        "1,2345",
        "-1,2345",
        "70000",
        "3e-39",
        "2,9e-39",
        "1,7014118e38",
        "-1,7014118e38",
        "1,7014119e38",
        "-1,7014119e38",
        "1e39",
        "-1e39",
        // 2^-128 and its neighbours in the 80-bit type.
        "2,"
        "93873587705571876992184134305561419454666389193021880377187926569604314863681793212890625e"
        "-39",
        "2,938735877055718769e-39",
        "2,9387358770557187698e-39",
        "2,938735877055718769921e-39",
        // Ties of the 64-bit rounding: 2^64 + 1 and 2^64 + 3 fall halfway.
        "18446744073709551617",
        "18446744073709551619",
        "18446744073709551617,000000000000000000001",
        "18446744073709551616,999999999999999999999",
        "-18446744073709551617",
        "-18446744073709551619",
        // 2 - 2^-40 (rounds up at the 40-bit step), and either side of it.
        "1,9999999999990905052982270717620849609375",
        "1,99999999999909050529822707176208496093749",
        "1,999999999999090505298227071762084960937500001",
        "1,999999999999090505298",
        // 2 - 2^-25: 22 fraction ones and more; a negative one carries into 2. 2 - 2^-22 does not.
        "1,9999999701976776123046875",
        "-1,9999999701976776123046875",
        "-1,9999997615814208984375",
        "-1,99999976158142089843750001",
        // The largest device value, 2^127 - 2^104, and 2^127, the first beyond.
        "170141163178059628080016879768632819712",
        "-170141163178059628080016879768632819712",
        "170141183460469231731687303715884105728",
        "170141183460469231731687303715884105727,9",
        // Edges of the 80-bit range.
        "1,1e4932",
        "1,18973149535723176502e4932",
        "1,189731495357231765021263853e4932",
        "1,18973149535723176505e4932",
        "1,2e4932",
        "-1e5000",
        "1e-4940",
        "3,6451995318824746025e-4951",
        "1,8225997659412373012e-4951",
        "1,8225997659412373013e-4951",
        "1e-4951",
        "1e-5000",
        "-1e-5000",
        "1e-99999999999999999999",
        "1e99999999999999999999",
        "0e99999999999999999999",
        "0,000000000000000000000000000000000000000000000000001e51",
        "1" + std::string(400, '0') + "e-400",
        "0," + std::string(5000, '0') + "1e5000",
        "1" + std::string(12000, '0') + "1e-12001",
        // Grammar.
        "   0,5   ",
        "  +2,5 ",
        "5,",
        ",5",
        ",",
        "-,",
        ",e5",
        "007",
        "1E3",
        "1e+3",
        "2,5e-1",
        "",
        " ",
        "+",
        "e5",
        "1 000",
        "1,,5",
        "1e",
        "1e+",
        "1e5,5",
        "--1",
        "1-",
        "0x10",
        "inf",
        "nan",
        "1 e5",
        "- 1",
        "1.000,5"};
    for (const std::string &text : texts) {
        for (const QString &separator : {Comma, Point, QString()}) {
            std::string written = text;
            if (separator == Point)
                std::replace(written.begin(), written.end(), ',', '.');
            Agrees(written, separator);
        }
    }
}

// How many generated texts: DECIMAL_PATH_CASES overrides the default.
int CaseCount()
{
    if (const char *cases = std::getenv("DECIMAL_PATH_CASES"))
        return std::atoi(cases);
#ifdef DECIMAL_PATH_CASES
    return DECIMAL_PATH_CASES;
#else
    return 500000;
#endif
}

class TextMaker
{
public:
    explicit TextMaker(std::mt19937_64 &random)
        : m_random(random)
    {
    }

    int below(int n) { return int(m_random() % quint64(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int oneIn) { return below(oneIn) == 0; }
    quint64 bits() { return m_random(); }

    std::string digits(int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += char('0' + below(10));
        return s;
    }

    // digits * 10^exponent, written with the separator somewhere, signs and spaces.
    std::string write(const std::string &digits, long long exponent, char separator, bool negative)
    {
        std::string text = chance(8) ? " " : "";
        text += negative ? "-" : chance(8) ? "+" : "";
        const int split = below(int(digits.size()) + 1);
        std::string integer = digits.substr(0, std::size_t(split));
        std::string fraction = digits.substr(std::size_t(split));
        if (chance(4) && digits.size() < 40) {
            // Without an exponent where the value allows it.
            if (exponent >= 0 && exponent < 40 && fraction.empty()) {
                integer += std::string(std::size_t(exponent), '0');
                exponent = 0;
            } else if (exponent < 0 && -exponent < 60) {
                const std::string all = std::string(std::size_t(-exponent), '0') + digits;
                integer = all.substr(0, all.size() - std::size_t(-exponent));
                fraction = all.substr(all.size() - std::size_t(-exponent));
                exponent = 0;
            }
        } else {
            exponent += (long long)fraction.size();
        }
        if (chance(6))
            integer = "0" + integer;
        if (chance(6))
            fraction += "00";
        text += integer;
        if (!fraction.empty() || integer.empty() || chance(10))
            text += separator;
        text += fraction;
        if (exponent != 0 || chance(10)) {
            text += chance(2) ? 'e' : 'E';
            text += exponent < 0 ? "-" : chance(4) ? "+" : "";
            text += std::to_string(exponent < 0 ? -exponent : exponent);
        }
        if (chance(8))
            text += "  ";
        return text;
    }

    // A text on, just above or just below an exact binary value or a midpoint.
    std::string nearBinary(quint64 significand, bool plusHalf, int exponent, char separator)
    {
        ExactDecimal exact = ExactDecimalOf(significand, plusHalf, exponent);
        std::string &d = exact.digits;
        switch (below(5)) {
        case 0: // exactly on it
            break;
        case 1:
        case 2: { // just above, near or far behind
            const int zeros = below(3) + (below(2) == 0 ? below(30) : 0);
            d += std::string(std::size_t(zeros), '0') + "1";
            exact.decimalExponent -= zeros + 1;
            break;
        }
        case 3: // just below: one less in the last place, then nines
            for (std::size_t i = d.size(); i-- > 0;) {
                if (d[i] != '0') {
                    --d[i];
                    break;
                }
                d[i] = '9';
            }
            if (chance(2)) {
                d += "99";
                exact.decimalExponent -= 2;
            }
            break;
        default: // cut short: the nearest shorter texts below
            if (d.size() > 1) {
                const std::size_t keep = std::size_t(between(1, int(d.size()) - 1));
                exact.decimalExponent += int(d.size() - keep);
                d.resize(keep);
            }
            break;
        }
        return write(d, exact.decimalExponent, separator, bits() & 1);
    }

private:
    std::mt19937_64 &m_random;
};

constexpr quint64 Top = quint64(1) << 63;

TEST_F(DecimalPath, AgreesWithLongDoubleOnGeneratedTexts)
{
    const int cases = CaseCount();
    std::mt19937_64 random(20261217);
    TextMaker make(random);
    int failures = 0;
    for (int i = 0; i < cases && failures < 20; ++i) {
        const bool comma = (i & 1) != 0;
        const char separator = comma ? ',' : '.';
        const QString separatorText = comma ? Comma : Point;
        const quint64 bits = make.bits() | Top;
        std::string text;
        switch (i % 10) {
        case 0: // plain decimals within the device range
            text = make.write(make.digits(make.between(1, 20)),
                              make.between(-45, 40),
                              separator,
                              make.chance(2));
            break;
        case 1: // ties and near ties of the 64-bit rounding
            text = make.nearBinary(bits, true, make.between(-140, 140), separator);
            break;
        case 2: { // the 40-bit step: low 24 bits at or next to one half
            const quint64 low = quint64(0x800000 + make.between(-2, 2));
            text = make.nearBinary((bits & ~quint64(0xFFFFFF)) | low,
                                   make.chance(2),
                                   make.between(-130, 130),
                                   separator);
            break;
        }
        case 3: { // the 22-bit step: bits 32..40 empty or with one bit, the rest near a step
            quint64 s = bits & ~((quint64(1) << 41) - 1);
            if (make.chance(2))
                s |= quint64(1) << make.between(32, 40);
            s |= make.chance(2) ? quint64(0x7FFFFF + make.between(0, 2))
                                : quint64(make.between(0, 3));
            text = make.nearBinary(s, make.chance(2), make.between(-130, 130), separator);
            break;
        }
        case 4: { // the negative carry: 22 fraction ones, then a few more bits
            const quint64 s = ~quint64(0) << (40 - make.below(12)) | (bits & 0xFFFFFF);
            text = make.nearBinary(s, make.chance(2), make.between(-130, 127), separator);
            break;
        }
        case 5: { // the edges of the device range
            const int exponent = make.chance(2) ? make.between(-131, -126) : make.between(124, 128);
            const quint64 s = make.chance(2) ? bits : ~quint64(0) << make.below(42);
            text = make.nearBinary(s, make.chance(2), exponent, separator);
            break;
        }
        case 6: // tiny and huge decimal exponents; the extremes of the 80-bit range cost
                // a hundred times more, so they come less often
            text = make.write(make.digits(make.between(1, 25)),
                              !make.chance(100)    ? make.between(-400, 400)
                                  : make.chance(2) ? make.between(-4975, -4920)
                                                   : make.between(4900, 4935),
                              separator,
                              make.chance(2));
            break;
        case 7: // long digit strings
            text = make.write(make.digits(make.between(20, 120)),
                              make.between(-160, 60),
                              separator,
                              make.chance(2));
            break;
        case 8: // anything made of the characters of the grammar
        {
            static const char alphabet[] = " +-0123456789,.eE";
            const int length = make.between(0, 12);
            for (int n = 0; n < length; ++n)
                text += alphabet[make.below(int(sizeof alphabet - 1))];
            break;
        }
        default: // small whole numbers and short fractions
            text = make.write(std::to_string(make.between(0, 100000)),
                              make.between(-6, 3),
                              separator,
                              make.chance(2));
            break;
        }
        if (!Agrees(text, separatorText))
            ++failures;
    }
}

// The extremes of the 80-bit range, exactly and next to each point where rounding changes;
// few, as each needs thousands of digits.
TEST_F(DecimalPath, AgreesAtTheEdgesOfTheExtendedRange)
{
    std::mt19937_64 random(4932);
    TextMaker make(random);
    const quint64 ones = ~quint64(0);
    for (int round = 0; round < 4; ++round) {
        for (int exponent : {16383,
                             16382,
                             -16381,
                             -16382,
                             -16383,
                             -16400,
                             -16443,
                             -16444,
                             -16445,
                             -16446,
                             -16447}) {
            for (quint64 s : {Top, ones, Top | 1, ones - 1, make.bits() | Top}) {
                for (bool plusHalf : {false, true}) {
                    const bool comma = make.chance(2);
                    Agrees(make.nearBinary(s, plusHalf, exponent, comma ? ',' : '.'),
                           comma ? Comma : Point);
                }
            }
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

}
