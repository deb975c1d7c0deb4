#include "DecimalConversionCost.h"

#include "BenchSupport.h"
#include "CellText.h"
#include "ExactDecimalText.h"
#include "FPConvert.h"

#include <QElapsedTimer>

#include <optional>
#include <string>

namespace {

constexpr double LimitUs = 1000;
constexpr qint64 MeasureNs = 200000000; // per set of texts

// Where the words go, so that no conversion can be left out.
volatile quint32 g_words = 0;

// Texts as the sample tables and a user write them.
const QStringList &UsualTexts()
{
    static const QStringList texts{QStringLiteral("1.0231"),
                                   QStringLiteral("-0.0042"),
                                   QStringLiteral("0.00015"),
                                   QStringLiteral("0.0"),
                                   QStringLiteral("1250"),
                                   QStringLiteral("0.99823"),
                                   QStringLiteral("-0.00148"),
                                   QStringLiteral("3.987"),
                                   QStringLiteral("1.2345e-7"),
                                   QStringLiteral("-6.02e23"),
                                   QStringLiteral("0.1"),
                                   QStringLiteral("70000")};
    return texts;
}

// The edges of the 80-bit range, where the powers of ten are longest.
const QStringList &RangeEdgeTexts()
{
    static const QStringList texts{QStringLiteral("3.6451995318824746025e-4951"),
                                   QStringLiteral("1.18973149535723176502e4932"),
                                   QStringLiteral("-2.2250738585072014e-4940")};
    return texts;
}

// The longest texts that count digit by digit (11 600 digits): one decided by its first
// 40 digits, and one right next to a point where rounding changes (2^64 + 1, halfway
// between two values), which needs every digit.
const QStringList &LongTexts()
{
    static const QStringList texts{QStringLiteral("0.") + QString(11598, QLatin1Char('7'))
                                   + QStringLiteral("1e-4940")};
    return texts;
}

const QStringList &LongTextsNextToHalfway()
{
    static const QStringList texts{QStringLiteral("18446744073709551617")
                                   + QString(11578, QLatin1Char('0')) + QStringLiteral("1e-11579")};
    return texts;
}

// The costliest text there is: a midpoint between two denormals of the 80-bit range,
// (2^64 + 2) * 2^-16447, written out in all its 11 516 digits, each of which counts.
const QStringList &MidpointBetweenDenormals()
{
    static const QStringList texts{[] {
        const ExactDecimal exact = ExactDecimalOf((quint64(1) << 63) | 1, false, -16383);
        return QString::fromStdString(exact.digits + "e" + std::to_string(exact.decimalExponent));
    }()};
    return texts;
}

// Mean microseconds per conversion over the texts, repeated for about MeasureNs.
double microsecondsPerConversion(const QStringList &texts)
{
    const QString point = QStringLiteral(".");
    qint64 conversions = 0;
    QElapsedTimer clock;
    clock.start();
    do {
        for (const QString &text : texts) {
            const std::optional<ExtendedFloat> value = DecimalFromText(text, point);
            if (!value)
                return -1;
            try {
                g_words = FloatToDevice(*value);
            } catch (const DeviceFloatRangeError &) {
                g_words = 0;
            }
            ++conversions;
        }
    } while (clock.nsecsElapsed() < MeasureNs);
    return double(clock.nsecsElapsed()) / 1e3 / double(conversions);
}

QStringList row(const QString &what, double us)
{
    const QString figure = us < 0 ? QStringLiteral("FAILED") : microseconds(us);
    return {what,
            figure,
            QStringLiteral("< 1 ms per conversion"),
            (us >= 0 && us < LimitUs ? QStringLiteral("met (") : QStringLiteral("NOT met ("))
                + figure + QLatin1Char(')')};
}

// A text that no table holds unless made for the purpose.
QStringList rowWithoutTarget(const QString &what, double us)
{
    return {what,
            us < 0 ? QStringLiteral("FAILED") : microseconds(us),
            QStringLiteral("no target"),
            QStringLiteral("-")};
}

}

std::vector<QStringList> decimalConversionRows()
{
    return {row(QStringLiteral("Cell text to device word, texts of the sample tables"),
                microsecondsPerConversion(UsualTexts())),
            row(QStringLiteral("  texts at the edges of the 80-bit range (1e-4951, 1.19e4932)"),
                microsecondsPerConversion(RangeEdgeTexts())),
            row(QStringLiteral("  a text of 11 600 digits, decided by its first 40"),
                microsecondsPerConversion(LongTexts())),
            row(QStringLiteral("  a text of 11 600 digits next to a halfway point"),
                microsecondsPerConversion(LongTextsNextToHalfway())),
            rowWithoutTarget(
                QStringLiteral(
                    "  the costliest: 11 516 digits exactly halfway between two denormals"),
                microsecondsPerConversion(MidpointBetweenDenormals()))};
}
