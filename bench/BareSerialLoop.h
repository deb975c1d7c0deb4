#pragma once

#include "DeviceImage.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// One request and the number of reply bytes it is answered with.
struct Exchange
{
    QByteArray request;
    int replySize = 0;
};

// The time the exchanges take on the line: each byte of a request or reply is a start
// bit, 8 data bits, parity and a stop bit at 9600 baud.
double wireSeconds(const std::vector<Exchange> &exchanges);

// `count` write exchanges of 11-byte frames, addresses and values counting up from 0.
std::vector<Exchange> countingWrites(int count);

// The exchanges of a service write command: the version query, the identity read and
// the write of the service ranges.
std::vector<Exchange> serviceWriteExchanges();

// The exchanges of a backup: the version query and the reads of the backed-up areas.
std::vector<Exchange> backupReadExchanges();

// The floor our serial-port code is measured against: a bare Qt serial port
// request/reply loop over the exchanges, on the calling thread. With waitForWritten the
// request is flushed before the reply is awaited, as ComPort does. afterExchange, when
// given, runs after each exchange with the number done so far. Returns the seconds taken,
// or -1 when the port cannot be opened or a reply does not come.
double bareSerialLoopSeconds(const QString &path, const std::vector<Exchange> &exchanges,
                             bool waitForWritten,
                             const std::function<void(int done)> &afterExchange = {});
