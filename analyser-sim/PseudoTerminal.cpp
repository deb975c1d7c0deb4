/*
 * Opens a pseudo-terminal pair set to raw mode at 9600 baud, and points a symlink at it. The slave
 * stays open for the object's lifetime, so the master does not see a hang-up when another program
 * closes the port.
 */
#include "PseudoTerminal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads errno, so it must follow the failed call directly.
[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string("pseudo-terminal: ") + what + ": " + std::strerror(errno));
}

}

PseudoTerminal::PseudoTerminal()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        fail("posix_openpt");
    try {
        // The slave can be opened only after both grantpt and unlockpt.
        if (grantpt(m_master) != 0)
            fail("grantpt");
        if (unlockpt(m_master) != 0)
            fail("unlockpt");
        char name[128];
        if (ptsname_r(m_master, name, sizeof name) != 0)
            fail("ptsname");
        m_slavePath = QString::fromLocal8Bit(name);

        m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_slave < 0)
            fail("open slave");
        termios settings{};
        if (tcgetattr(m_slave, &settings) != 0)
            fail("tcgetattr");
        // Raw mode keeps the terminal from echoing or translating binary bytes.
        cfmakeraw(&settings);
        cfsetispeed(&settings, B9600);
        cfsetospeed(&settings, B9600);
        if (tcsetattr(m_slave, TCSANOW, &settings) != 0)
            fail("tcsetattr");

        // The master must not block, or a full buffer would stall its writer.
        const int flags = fcntl(m_master, F_GETFL);
        if (flags < 0 || fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
            fail("fcntl");
    } catch (...) {
        if (m_slave >= 0)
            ::close(m_slave);
        ::close(m_master);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    ::close(m_slave);
    ::close(m_master);
}

// The rename swaps the link in one step, so an existing link is never missing in between.
void replaceSymlink(const QString &target, const QString &link)
{
    const QByteArray linkPath = QFile::encodeName(link);
    const QByteArray temporary = linkPath + ".new";
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0)
        fail("symlink");
    if (::rename(temporary.constData(), linkPath.constData()) != 0) {
        // unlink may overwrite errno, which fail() reports.
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        fail("rename symlink");
    }
}
