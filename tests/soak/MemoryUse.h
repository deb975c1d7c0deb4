#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstddef>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef SOAK_ADDRESS_SANITIZER
// From the sanitizer runtime; GCC ships no header declaring it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// The process's resident memory in bytes, or -1 when /proc cannot tell.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // Total size, then resident size, in pages.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

// The memory whose growth would tell of something kept for good: the resident memory,
// as the user sees it. AddressSanitizer keeps every freed block in a quarantine (256 MiB
// by default) before it reuses it, so there resident memory grows with all that has been
// allocated so far until the quarantine is full; there the bytes the program still holds
// allocated are taken instead.
inline qint64 keptBytes()
{
#ifdef SOAK_ADDRESS_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return residentBytes();
#endif
}
