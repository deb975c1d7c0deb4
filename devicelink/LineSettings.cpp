#include "LineSettings.h"

LineSettings LineSettings::versionQuery()
{
    LineSettings settings;
    settings.readTotalTimeoutMs = 200;
    return settings;
}

int LineSettings::bitsPerByte() const
{
    const int parityBits = parity == QSerialPort::NoParity ? 0 : 1;
    const int stopBitCount = stopBits == QSerialPort::OneStop ? 1 : 2;
    return 1 + int(dataBits) + parityBits + stopBitCount;
}
