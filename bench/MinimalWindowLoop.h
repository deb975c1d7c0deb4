#pragma once

#include "BareSerialLoop.h"
#include "ProcessUsage.h"

#include <QString>

#include <vector>

// What a minimal Qt window spends on a Write's exchanges: a plain QProgressBar, stepped at
// the Write's ticks by a worker thread that runs the bare serial loop and waits for each
// tick to be shown, as the device link's worker does. A fairer floor for the window than
// the bare loop, which paints nothing.
struct MinimalWindowRun
{
    // -1 when the loop failed.
    double seconds = -1;
    ProcessorTime used;
};

// The exchanges as serviceWriteExchanges gives them: the query, the identity read, the
// write, each transfer ticking as the device link's does. Runs an event loop meanwhile.
MinimalWindowRun minimalWindowWrite(const QString &path, const std::vector<Exchange> &exchanges);
