#include "LowLatencyRequest.h"

#if defined(Q_OS_LINUX)
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

void LowLatencyRequest::ask(qintptr port)
{
    m_port = port;
    m_asked = false;
#if defined(Q_OS_LINUX)
    serial_struct serial{};
    if (::ioctl(int(port), TIOCGSERIAL, &serial) != 0 || (serial.flags & ASYNC_LOW_LATENCY) != 0)
        return;
    serial.flags |= ASYNC_LOW_LATENCY;
    m_asked = ::ioctl(int(port), TIOCSSERIAL, &serial) == 0;
#endif
}

void LowLatencyRequest::undo()
{
#if defined(Q_OS_LINUX)
    // Only the flag asked for goes back: the driver may have changed others meanwhile.
    serial_struct serial{};
    if (m_asked && ::ioctl(int(m_port), TIOCGSERIAL, &serial) == 0) {
        serial.flags &= ~ASYNC_LOW_LATENCY;
        ::ioctl(int(m_port), TIOCSSERIAL, &serial);
    }
#endif
    m_asked = false;
}
