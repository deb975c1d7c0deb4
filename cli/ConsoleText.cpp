/*
 * Writes and reads text on C streams, choosing between the Windows console's UTF-16 calls and
 * UTF-8 bytes. What stands behind the stream is asked of the system at each call, so no state is
 * kept here and a redirected stream takes the byte path. Outside Windows the console branches are
 * not compiled.
 */
#include "ConsoleText.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The console behind the stream, or nothing when it goes to a file or a pipe.
HANDLE consoleOf(std::FILE *stream)
{
    // GetConsoleMode fails for a handle that is no console, and that failure is what singles out
    // files and pipes; the mode it reads is not used.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}
#endif

}

TextRoute RouteFor(std::FILE *stream)
{
#ifdef Q_OS_WIN
    return consoleOf(stream) ? TextRoute::Console : TextRoute::Utf8Bytes;
#else
    (void)stream;
    return TextRoute::Utf8Bytes;
#endif
}

bool CanRedrawLines(std::FILE *stream)
{
#ifdef Q_OS_WIN
    const HANDLE console = consoleOf(stream);
    // The current mode is read first so that the new flag is added to it and the console's other
    // settings stay.
    DWORD mode = 0;
    return console && GetConsoleMode(console, &mode)
        && SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
    return ::isatty(::fileno(stream)) != 0;
#endif
}

bool WriteText(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    if (const HANDLE console = consoleOf(stream)) {
        // WriteConsoleW bypasses the stdio buffer, so text still waiting there goes out first to
        // keep the order.
        std::fflush(stream);
        DWORD written = 0;
        return WriteConsoleW(console,
                             reinterpret_cast<const wchar_t *>(text.utf16()),
                             DWORD(text.size()),
                             &written,
                             nullptr)
            && written == DWORD(text.size());
    }
#endif
    const QByteArray bytes = text.toUtf8();
    const bool whole =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    const bool flushed = std::fflush(stream) == 0;
    // What a failed write left in the buffer would only fail again with the next text.
    if (!whole || !flushed)
        std::clearerr(stream);
    return whole && flushed;
}

std::optional<QString> ReadTextLine(std::FILE *stream)
{
#ifdef Q_OS_WIN
    if (const HANDLE console = consoleOf(stream)) {
        QString line;
        wchar_t buffer[256];
        DWORD read = 0;
        while (ReadConsoleW(console, buffer, DWORD(std::size(buffer)), &read, nullptr)
               && read > 0) {
            line += QString::fromWCharArray(buffer, int(read));
            if (line.endsWith(QLatin1Char('\n')))
                break;
        }
        // A blank line still carries its line end here, so an empty string means the end of input.
        if (line.isEmpty())
            return std::nullopt;
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    }
#endif
    QByteArray bytes;
    int c = 0;
    while ((c = std::fgetc(stream)) != EOF && c != '\n')
        bytes += char(c);
    // A last line without a line end is still returned.
    if (c == EOF && bytes.isEmpty())
        return std::nullopt;
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}
