#pragma once

#include <QtGlobal>

// Processor time used so far, in seconds: by the whole process (every thread, ended
// ones included) and by the calling thread alone.
struct ProcessorTime
{
    double process = 0;
    double thisThread = 0;
    // Times the process, and the calling thread, gave up the processor to wait: their
    // wake-ups, roughly.
    long waits = 0;
    long threadWaits = 0;

    static ProcessorTime now();
    ProcessorTime operator-(const ProcessorTime &earlier) const;
};

// Resident memory of a process in kilobytes (VmRSS, or VmHWM for the peak), from
// /proc; 0 for this process. -1 when it cannot be read.
qint64 residentKb(qint64 pid = 0);
qint64 peakResidentKb(qint64 pid = 0);
