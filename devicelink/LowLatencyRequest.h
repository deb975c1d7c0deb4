#pragma once

#include <QtGlobal>

// Asks a USB serial adapter's driver to hand short replies on at once. An FTDI adapter
// otherwise holds each one until its latency timer runs out (16 ms on Linux since 4.10),
// which doubles the time of every exchange. On Linux the flag is the user's to set; the
// flags are put back as they were when the port closes. Where the driver refuses (a
// pseudo-terminal, an unusual driver) nothing changes. Elsewhere it does nothing.
class LowLatencyRequest
{
public:
    // port: the open port's native handle (a descriptor on Linux).
    void ask(qintptr port);
    // Before the port closes.
    void undo();

private:
    qintptr m_port = -1;
    bool m_asked = false;
};
