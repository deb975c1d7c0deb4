#pragma once

#include <QtGlobal>

#include <chrono>

// How long a link's answered exchanges took, against what the analyser's wire alone takes
// for their bytes: what the line, with its adapter, gives.
class ExchangeTiming
{
public:
    using Duration = std::chrono::nanoseconds;

    ExchangeTiming() = default;
    ExchangeTiming(int exchanges, Duration taken, Duration wire);

    // The wire time of one request and its reply.
    static Duration wireTime(qsizetype requestBytes, qsizetype replyBytes);

    // One exchange of these sizes, answered in `taken`.
    void add(qsizetype requestBytes, qsizetype replyBytes, Duration taken);
    ExchangeTiming &operator+=(const ExchangeTiming &other);

    int exchanges() const { return m_exchanges; }
    Duration taken() const { return m_taken; }
    Duration wire() const { return m_wire; }
    // Per exchange, in milliseconds; 0 without exchanges.
    double meanMs() const;
    double wireMeanMs() const;
    // The time taken as a multiple of the wire time; 0 without exchanges.
    double ofWireTime() const;

private:
    int m_exchanges = 0;
    Duration m_taken{0};
    Duration m_wire{0};
};
