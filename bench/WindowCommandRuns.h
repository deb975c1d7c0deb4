#pragma once

#include "ProcessUsage.h"

#include <QString>

#include <vector>

class TForm1;

// One transfer of the window's device link, from its start event to its end (the
// completion handler has returned and the link is idle), as seen on the window's thread.
struct TransferSpan
{
    // From the beginning of the run to the start event.
    double startS = 0;
    double seconds = 0;
    ProcessorTime used;
    int ticks = 0;
    bool error = false;
};

// One Write command through the window, from the click to the end of its write.
struct WriteRun
{
    // Empty when the command ran as it should: one confirmation, an identity read of
    // 20 ticks, a write of 108 ticks, no error.
    QString failure;
    double seconds = 0;
    ProcessorTime used;
    // The identity read, which the command waits for in its own event loop.
    TransferSpan identity;
    TransferSpan write;
};

// Clicks "Запись" on the shown window, answers the confirmation Yes and runs the event
// loop until the write has ended. Call on the window's thread.
WriteRun runWriteCommand(TForm1 &form);

// The identity read of the Write command, started on the window's link while the window's
// thread waits in an ordinary event loop; the Write command waits for it in its own.
TransferSpan runIdentityRead(TForm1 &form);
