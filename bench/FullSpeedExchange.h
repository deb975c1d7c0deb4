#pragma once

// What one write exchange costs against the simulator answering at once, in
// microseconds, each the best of the rounds. -1 marks a measurement that failed.
struct ExchangeCosts
{
    // A bare Qt serial port loop, without and with waiting for the request to be written.
    double bareUs = -1;
    double flushedUs = -1;
    // Our serial-port layer alone.
    double portUs = -1;
    // The whole device link: a write transfer of the component on its worker thread,
    // progress ticks to this thread and all.
    double componentUs = -1;

    bool ok() const;
    // The faster bare loop.
    double floorUs() const;
    double addedUs() const { return componentUs - floorUs(); }
};

constexpr int FullSpeedExchanges = 1000;

// One write exchange on the wire: 11 request and 2 reply bytes of 11 bits at 9600 baud.
constexpr double WireExchangeUs = 13 * 11 * 1e6 / 9600;

// Each round measures every variant once, so that a busy spell of the machine (or an
// unlucky placement of the threads on its cores) does not fall on one variant only.
// With oneCpu every thread runs on the same CPU: the figures are then CPU time.
// Needs a running QCoreApplication; the caller's thread waits in its event loop.
ExchangeCosts measureFullSpeedExchanges(int rounds, bool oneCpu);
