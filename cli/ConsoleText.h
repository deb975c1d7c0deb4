#pragma once

#include <QString>

#include <cstdio>
#include <optional>

// How viron7-cli's text reaches a stream. A Windows console takes UTF-16 through
// WriteConsoleW and gives it through ReadConsoleW, whatever its code page (the ANSI code
// page 1251 and the console's OEM code page 866 differ on a Russian Windows); everything
// else, files, pipes and every stream on Linux, carries UTF-8 bytes.
enum class TextRoute {
    Console,
    Utf8Bytes,
};

TextRoute RouteFor(std::FILE *stream);

// True when the stream is a terminal that moves the cursor up and clears lines on the
// standard escape sequences (ECMA-48); a Windows console is switched to take them.
bool CanRedrawLines(std::FILE *stream);

// Writes the text and flushes it; false when the stream did not take it all (a pipe whose
// reader has gone, a terminal that was closed), errno then saying why.
bool WriteText(std::FILE *stream, const QString &text);

// One line typed or piped in, without its line end; nothing at the end of the input.
std::optional<QString> ReadTextLine(std::FILE *stream);
