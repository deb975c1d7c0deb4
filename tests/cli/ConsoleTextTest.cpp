// What viron7-cli's text becomes on a stream that is no console: UTF-8 bytes, on every
// system, and lines read back the same way. (A Windows console takes UTF-16 instead; Wine's
// console cannot be read back, so that route is checked by hand.)
#include "ConsoleText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

QByteArray contentOf(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF)
        bytes += char(c);
    return bytes;
}

TEST(ConsoleText, AFileGetsUtf8Bytes)
{
    const File file(std::tmpfile());
    ASSERT_TRUE(file);
    EXPECT_EQ(RouteFor(file.get()), TextRoute::Utf8Bytes);

    WriteText(file.get(), QStringLiteral("Ошибка открытия порта"));
    WriteText(file.get(), QStringLiteral(" «д» [y/N] "));

    EXPECT_EQ(contentOf(file.get()),
              QByteArray("\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 \xD0\xBE\xD1\x82\xD0\xBA"
                         "\xD1\x80\xD1\x8B\xD1\x82\xD0\xB8\xD1\x8F \xD0\xBF\xD0\xBE\xD1\x80\xD1\x82"
                         "\xD0\xB0 \xC2\xAB\xD0\xB4\xC2\xBB [y/N] "));
}

TEST(ConsoleText, LinesAreReadAsUtf8WithoutTheirLineEnds)
{
    const File file(std::tmpfile());
    ASSERT_TRUE(file);
    const QByteArray typed = QStringLiteral("да\r\nyes\n\nнет").toUtf8();
    std::fwrite(typed.constData(), 1, size_t(typed.size()), file.get());
    std::rewind(file.get());

    EXPECT_EQ(ReadTextLine(file.get()), QStringLiteral("да"));
    EXPECT_EQ(ReadTextLine(file.get()), QStringLiteral("yes"));
    EXPECT_EQ(ReadTextLine(file.get()), QString());
    EXPECT_EQ(ReadTextLine(file.get()), QStringLiteral("нет"));
    EXPECT_EQ(ReadTextLine(file.get()), std::nullopt);
}

}
