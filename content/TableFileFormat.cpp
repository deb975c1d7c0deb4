#include "TableFileFormat.h"

#include <QTextCodec>

namespace {

QTextCodec *codePage1251()
{
    static QTextCodec *const codec = QTextCodec::codecForName("windows-1251");
    return codec;
}

// Code page 1251 leaves the byte 0x98 unassigned. ICU's table (Qt on Linux) reads it as
// U+0098, Qt's own table (on Windows) as U+FFFD. Both systems take it as U+0098, so a
// file keeps every byte through a load and a save on either.
constexpr char UnassignedByte = '\x98';
constexpr char16_t UnassignedCharacter = 0x98;

QString decode1251(const QByteArray &bytes)
{
    const QList<QByteArray> parts = bytes.split(UnassignedByte);
    QString text = codePage1251()->toUnicode(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i)
        text += QChar(UnassignedCharacter) + codePage1251()->toUnicode(parts[i]);
    return text;
}

QByteArray encode1251(const QString &text)
{
    const QStringList parts = text.split(QChar(UnassignedCharacter));
    QByteArray bytes = codePage1251()->fromUnicode(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i)
        bytes += UnassignedByte + codePage1251()->fromUnicode(parts[i]);
    return bytes;
}

bool canEncode1251(QString text)
{
    return codePage1251()->canEncode(text.remove(QChar(UnassignedCharacter)));
}

// The first character of text that code page 1251 has no byte for, or an empty string.
QString firstCharacterOutside1251(const QString &text)
{
    if (canEncode1251(text))
        return QString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.mid(i, length);
        if (!canEncode1251(character))
            return character;
        i += length - 1;
    }
    return QString();
}

}

QStringList ReadTableLines(const QByteArray &fileBytes, int rowCount)
{
    QStringList values;
    qsizetype start = 0;
    for (int row = 1; row <= rowCount; ++row) {
        if (start >= fileBytes.size()) {
            values.append(QString());
            continue;
        }
        QByteArray line;
        const qsizetype lineFeed = fileBytes.indexOf('\n', start);
        if (lineFeed < 0) {
            line = fileBytes.mid(start);
            start = fileBytes.size();
        } else {
            line = fileBytes.mid(start, lineFeed - start);
            if (line.endsWith('\r'))
                line.chop(1);
            start = lineFeed + 1;
        }
        values.append(decode1251(line));
    }
    return values;
}

ValueTrouble WhyValueIsUnwritable(const QString &value)
{
    // A line feed would split the value and move every later row up by one line.
    if (value.contains(QLatin1Char('\n')))
        return {ValueTrouble::LineFeed, QString()};
    const QString outside = firstCharacterOutside1251(value);
    if (!outside.isEmpty())
        return {ValueTrouble::CharacterOutsideCodePage, outside};
    return {};
}

QByteArray WriteTableLines(const QStringList &values)
{
    QByteArray content;
    for (const QString &value : values) {
        Q_ASSERT(WhyValueIsUnwritable(value).writable());
        content += encode1251(value);
        content += "\r\n";
    }
    return content;
}
