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
 * memory of the flags, so a new log is a freshly plugged adapter.
 *
 * While VIRON7_SERIAL_RIG_LINE_LOG names a file, it also stands in for a UART's driver where
 * a pseudo-terminal's line differs from one: the pseudo-terminal holds 8 data bits without
 * parity whatever it is asked (and the C library then refuses the setting as not taken), so
 * the rig sets it so and reads back the data bits and parity asked for, as a driver keeps
 * them. It logs each setting of the line, as "line SPEED DATAPARITYSTOP FLOW" ("line 9600
 * 8O1 none"), and each change of the modem lines asked for, which a pseudo-terminal lacks,
 * as "modem set|clear|to DTR RTS". Every other call is the C library's own.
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
#include <termios.h>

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

static long speedOf(speed_t speed)
{
    static const struct
    {
        speed_t code;
        long baud;
    } speeds[] = {{B1200, 1200},
                  {B2400, 2400},
                  {B4800, 4800},
                  {B9600, 9600},
                  {B19200, 19200},
                  {B38400, 38400},
                  {B57600, 57600},
                  {B115200, 115200}};
    for (size_t i = 0; i < sizeof speeds / sizeof speeds[0]; ++i)
        if (speeds[i].code == speed)
            return speeds[i].baud;
    return -1;
}

static int dataBitsOf(tcflag_t cflag)
{
    switch (cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

static const char *flowOf(const struct termios *settings)
{
    const int hardware = (settings->c_cflag & CRTSCTS) != 0;
    const int software = (settings->c_iflag & (IXON | IXOFF)) != 0;
    if (hardware)
        return software ? "both" : "hardware";
    return software ? "software" : "none";
}

/* The data bits and parity last asked for, which the pseudo-terminal drops, kept for the one
   device last set as a UART's driver keeps them. */
static const tcflag_t keptFlags = CSIZE | PARENB | PARODD;
static dev_t keptDevice;
static tcflag_t kept;
static int keeping;

static void keepAndLog(dev_t device, const struct termios *settings)
{
    pthread_mutex_lock(&logLock);
    keptDevice = device;
    kept = settings->c_cflag & keptFlags;
    keeping = 1;
    FILE *log = fopen(getenv("VIRON7_SERIAL_RIG_LINE_LOG"), "a");
    if (log) {
        const tcflag_t cflag = settings->c_cflag;
        const char parity = (cflag & PARENB) ? ((cflag & PARODD) ? 'O' : 'E') : 'N';
        fprintf(log, "line %ld %d%c%d %s\n", speedOf(cfgetospeed(settings)), dataBitsOf(cflag),
                parity, (cflag & CSTOPB) ? 2 : 1, flowOf(settings));
        fclose(log);
    }
    pthread_mutex_unlock(&logLock);
}

static int standsInForUart(int fd, dev_t *device)
{
    return getenv("VIRON7_SERIAL_RIG_LINE_LOG") && pseudoTerminalDevice(fd, device);
}

static void logModemLines(int fd, unsigned long request, const int *lines)
{
    dev_t device;
    if (!standsInForUart(fd, &device))
        return;
    const int saved = errno;
    pthread_mutex_lock(&logLock);
    FILE *log = fopen(getenv("VIRON7_SERIAL_RIG_LINE_LOG"), "a");
    if (log) {
        fprintf(log, "modem %s%s%s\n",
                request == TIOCMBIS   ? "set"
                : request == TIOCMBIC ? "clear"
                                      : "to",
                (*lines & TIOCM_DTR) ? " DTR" : "", (*lines & TIOCM_RTS) ? " RTS" : "");
        fclose(log);
    }
    pthread_mutex_unlock(&logLock);
    errno = saved;
}

int tcgetattr(int fd, struct termios *settings)
{
    static int (*next)(int, struct termios *);
    if (!next)
        next = (int (*)(int, struct termios *))dlsym(RTLD_NEXT, "tcgetattr");
    const int result = next(fd, settings);
    dev_t device;
    if (result != 0 || !standsInForUart(fd, &device))
        return result;
    pthread_mutex_lock(&logLock);
    if (keeping && device == keptDevice)
        settings->c_cflag = (settings->c_cflag & ~keptFlags) | kept;
    pthread_mutex_unlock(&logLock);
    return result;
}

/* The pseudo-terminal is given the line as it takes one: 8 data bits, no parity. */
int tcsetattr(int fd, int action, const struct termios *settings)
{
    static int (*next)(int, int, const struct termios *);
    if (!next)
        next = (int (*)(int, int, const struct termios *))dlsym(RTLD_NEXT, "tcsetattr");
    dev_t device;
    if (!standsInForUart(fd, &device))
        return next(fd, action, settings);
    struct termios taken = *settings;
    taken.c_cflag = (taken.c_cflag & ~keptFlags) | CS8;
    const int result = next(fd, action, &taken);
    if (result == 0)
        keepAndLog(device, settings);
    return result;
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
    if (request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET)
        logModemLines(fd, request, argument);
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
