/*
 * Test rig only, never packaged: answers a USB serial driver's TIOCGSERIAL and TIOCSSERIAL
 * on a pseudo-terminal, so that a test can see what the device link asks of the driver.
 *
 * Loaded with LD_PRELOAD, and active only while VIRON7_SERIAL_RIG_LOG names a file. A
 * pseudo-terminal refuses both calls as unknown (ENOTTY); on a pseudo-terminal's descriptor
 * this answers them as ftdi_sio would for an unprivileged user: the flags read back are the
 * last ones set, or VIRON7_SERIAL_RIG_FLAGS at first; a change outside the user-settable
 * mask (ASYNC_USR_MASK) is refused with EPERM, and so is every change while
 * VIRON7_SERIAL_RIG_REFUSE is set. Each change asked for is appended to the log as a line
 * "set MAJOR:MINOR 0xFLAGS" or "refused MAJOR:MINOR 0xFLAGS"; the log is the driver's
 * memory of the flags, so a new log is a freshly plugged adapter. Every other call is the
 * C library's own.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <linux/serial.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

static pthread_mutex_t logLock = PTHREAD_MUTEX_INITIALIZER;

/* Unix 98 pseudo-terminal slaves: majors 136 to 143 (Linux's devices.txt). */
static int pseudoTerminalDevice(int fd, dev_t *device)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return 0;
    *device = st.st_rdev;
    return major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

/* The flags last set on the device in the log, else the initial ones. */
static unsigned currentFlags(const char *logPath, dev_t device)
{
    const char *initial = getenv("VIRON7_SERIAL_RIG_FLAGS");
    unsigned flags = initial ? (unsigned)strtoul(initial, NULL, 0) : 0;
    FILE *log = fopen(logPath, "r");
    if (!log)
        return flags;
    char outcome[16];
    unsigned lineMajor, lineMinor, lineFlags;
    while (fscanf(log, "%15s %u:%u %x", outcome, &lineMajor, &lineMinor, &lineFlags) == 4) {
        if (strcmp(outcome, "set") == 0 && lineMajor == major(device)
            && lineMinor == minor(device))
            flags = lineFlags;
    }
    fclose(log);
    return flags;
}

static void appendLine(const char *logPath, const char *outcome, dev_t device, unsigned flags)
{
    FILE *log = fopen(logPath, "a");
    if (!log)
        return;
    fprintf(log, "%s %u:%u 0x%04x\n", outcome, major(device), minor(device), flags);
    fclose(log);
}

static int answer(const char *logPath, dev_t device, unsigned long request,
                  struct serial_struct *serial)
{
    const unsigned flags = currentFlags(logPath, device);
    if (request == TIOCGSERIAL) {
        memset(serial, 0, sizeof *serial);
        serial->line = (int)minor(device);
        serial->flags = (int)flags;
        serial->baud_base = 24000000;
        return 0;
    }
    const unsigned asked = (unsigned)serial->flags;
    if (getenv("VIRON7_SERIAL_RIG_REFUSE") || ((asked ^ flags) & ~ASYNC_USR_MASK) != 0) {
        appendLine(logPath, "refused", device, asked);
        errno = EPERM;
        return -1;
    }
    appendLine(logPath, "set", device, asked);
    return 0;
}

int ioctl(int fd, unsigned long request, ...)
{
    static int (*next)(int, unsigned long, ...);
    va_list arguments;
    va_start(arguments, request);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);

    if (!next)
        next = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    const int result = next(fd, request, argument);
    if (result == 0 || errno != ENOTTY || (request != TIOCGSERIAL && request != TIOCSSERIAL))
        return result;
    const char *logPath = getenv("VIRON7_SERIAL_RIG_LOG");
    dev_t device;
    if (!logPath || !pseudoTerminalDevice(fd, &device)) {
        errno = ENOTTY;
        return result;
    }
    pthread_mutex_lock(&logLock);
    const int answered = answer(logPath, device, request, argument);
    pthread_mutex_unlock(&logLock);
    return answered;
}
