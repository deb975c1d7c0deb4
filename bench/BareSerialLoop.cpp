#include "BareSerialLoop.h"

#include "BackupFile.h"
#include "DeviceFrames.h"
#include "LineSettings.h"
#include "MemoryMap.h"

#include <QElapsedTimer>
#include <QSerialPort>

namespace {

constexpr quint16 Device = 1;

void appendRanges(std::vector<Exchange> &exchanges, const AddressRanges &ranges, bool isRead)
{
    for (const TAddrRange &range : ranges) {
        for (int a = range.First; a <= range.Last; ++a) {
            const quint16 address = quint16(a);
            if (isRead)
                exchanges.push_back(
                    {DeviceFrames::readFrame(Device, address), DeviceFrames::ReadReplySize});
            else
                exchanges.push_back(
                    {DeviceFrames::writeFrame(Device, address, 0), DeviceFrames::WriteReplySize});
        }
    }
}

}

double wireSeconds(const std::vector<Exchange> &exchanges)
{
    int bytes = 0;
    for (const Exchange &exchange : exchanges)
        bytes += int(exchange.request.size()) + exchange.replySize;
    return bytes * 11 / 9600.0;
}

std::vector<Exchange> countingWrites(int count)
{
    std::vector<Exchange> exchanges;
    for (int i = 0; i < count; ++i)
        exchanges.push_back({DeviceFrames::writeFrame(Device, quint16(i), quint8(i)),
                             DeviceFrames::WriteReplySize});
    return exchanges;
}

std::vector<Exchange> serviceWriteExchanges()
{
    std::vector<Exchange> exchanges{
        {DeviceFrames::queryFrame(Device), DeviceFrames::QueryReplySize}};
    appendRanges(exchanges, IdentityReadRange(), true);
    appendRanges(exchanges, ServiceWriteRanges(ServiceMode), false);
    return exchanges;
}

std::vector<Exchange> backupReadExchanges()
{
    std::vector<Exchange> exchanges{
        {DeviceFrames::queryFrame(Device), DeviceFrames::QueryReplySize}};
    appendRanges(exchanges, BackupFile::Ranges(), true);
    return exchanges;
}

double bareSerialLoopSeconds(const QString &path, const std::vector<Exchange> &exchanges,
                             bool waitForWritten,
                             const std::function<void(int done)> &afterExchange)
{
    const LineSettings line;
    QSerialPort port(path);
    port.setBaudRate(line.baudRate);
    port.setParity(line.parity);
    if (!port.open(QIODevice::ReadWrite))
        return -1;
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    for (const Exchange &exchange : exchanges) {
        port.write(exchange.request);
        if (waitForWritten && !port.waitForBytesWritten(1000))
            return -1;
        while (port.bytesAvailable() < exchange.replySize) {
            if (!port.waitForReadyRead(1000))
                return -1;
        }
        port.read(exchange.replySize);
        if (afterExchange)
            afterExchange(++done);
    }
    return clock.nsecsElapsed() / 1e9;
}
