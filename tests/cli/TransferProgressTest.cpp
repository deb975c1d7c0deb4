// The progress line: drawn on a terminal, nothing at all elsewhere.
#include "PseudoTerminal.h"
#include "TransferProgress.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

// What the terminal received, up to and including the first line feed.
QByteArray readLine(int masterFd)
{
    QByteArray received;
    while (!received.endsWith('\n')) {
        pollfd ready{masterFd, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            break;
        char bytes[256];
        const ssize_t count = ::read(masterFd, bytes, sizeof bytes);
        if (count <= 0)
            break;
        received.append(bytes, count);
    }
    return received;
}

TEST(TransferProgress, DrawsTheBarBytesAndTimeLeftOnATerminal)
{
    PseudoTerminal terminal;
    std::FILE *stream = ::fdopen(::dup(terminal.slaveFd()), "w");
    ASSERT_NE(stream, nullptr);
    {
        TransferProgress progress(346, stream);
        progress.bytesDone(173);
        progress.bytesDone(346);
    }
    std::fclose(stream);

    const QString shown = QString::fromLocal8Bit(readLine(terminal.masterFd()));
    const QStringList lines = shown.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << shown.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("[------------------------------] 0 из 346 байт, осталось ? с")));
    EXPECT_TRUE(lines[1].startsWith(
        QStringLiteral("[###############---------------] 173 из 346 байт, осталось ")));
    EXPECT_TRUE(lines[2].startsWith(
        QStringLiteral("[##############################] 346 из 346 байт, осталось 0 с")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1Char('\n'))) << "the line is closed at the end";
}

TEST(TransferProgress, ShowsNothingWhereNoOneWatches)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TransferProgress progress(346, file);
        progress.bytesDone(173);
    }
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

}
