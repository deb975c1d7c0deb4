#pragma once

#include <QString>

#include <optional>

// The latency timer, in milliseconds, of the FTDI adapter (USB vendor 0403) that carries
// the serial port of that name, as its driver keeps it on Windows: the device's
// "Device Parameters" key under HKLM\SYSTEM\CurrentControlSet\Enum\FTDIBUS holds its
// PortName and LatencyTimer, and any user may read them. None for a port on another kind
// of adapter, where the setting cannot be read, and on other systems (where the device
// link asks the driver for low latency itself). Reads only: the setting is the engineer's,
// changed in Device Manager.
std::optional<int> FtdiLatencyTimerMs(const QString &portName);
