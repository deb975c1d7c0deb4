/*
 * Test rig only, never packaged: stands in for the modem lines of a null-modem cable on a
 * pseudo-terminal, so that Wine's serial driver can wait on one.
 *
 * Loaded with LD_PRELOAD into Wine's processes. A Linux pseudo-terminal has no modem lines:
 * TIOCMGET, TIOCMSET, TIOCMBIS and TIOCMBIC fail there with ENOTTY, and Wine ends every
 * serial wait (WaitCommEvent, on which Qt's Windows serial port starts each read) as
 * cancelled when its TIOCMGET fails. On a pseudo-terminal's descriptor only, this answers
 * TIOCMGET with CTS, DSR and CD set (what the far end of a cable shows when the analyser is
 * on) and accepts the three setting calls as a cable would, without effect, where the
 * pseudo-terminal itself refuses them as unknown (ENOTTY). Every other call and every other
 * failure, a hung-up line's included, is the C library's own; nothing the program sends or
 * receives passes through here.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

/* Unix 98 pseudo-terminal slaves: majors 136 to 143 (Linux's devices.txt). */
static int isPseudoTerminal(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return 0;
    return major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

static int isModemLineCall(unsigned long request)
{
    return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS
           || request == TIOCMBIC;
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
    /* Only the pseudo-terminal's own "no such call" is answered: a line that was hung up
       fails these calls with EIO, and goes on failing them, as a cable pulled out would. */
    if (result == 0 || errno != ENOTTY || !isModemLineCall(request) || !isPseudoTerminal(fd))
        return result;
    if (request == TIOCMGET)
        *(int *)argument = TIOCM_CTS | TIOCM_DSR | TIOCM_CD;
    return 0;
}
