#include "ExchangeTiming.h"

#include "LineSettings.h"

ExchangeTiming::ExchangeTiming(int exchanges, Duration taken, Duration wire)
    : m_exchanges(exchanges)
    , m_taken(taken)
    , m_wire(wire)
{
}

ExchangeTiming::Duration ExchangeTiming::wireTime(qsizetype requestBytes, qsizetype replyBytes)
{
    const LineSettings line;
    return Duration((requestBytes + replyBytes) * line.bitsPerByte() * 1000000000LL
                    / line.baudRate);
}

void ExchangeTiming::add(qsizetype requestBytes, qsizetype replyBytes, Duration taken)
{
    ++m_exchanges;
    m_taken += taken;
    m_wire += wireTime(requestBytes, replyBytes);
}

ExchangeTiming &ExchangeTiming::operator+=(const ExchangeTiming &other)
{
    m_exchanges += other.m_exchanges;
    m_taken += other.m_taken;
    m_wire += other.m_wire;
    return *this;
}

double ExchangeTiming::meanMs() const
{
    return m_exchanges > 0 ? double(m_taken.count()) / 1e6 / m_exchanges : 0.0;
}

double ExchangeTiming::wireMeanMs() const
{
    return m_exchanges > 0 ? double(m_wire.count()) / 1e6 / m_exchanges : 0.0;
}

double ExchangeTiming::ofWireTime() const
{
    return m_wire.count() > 0 ? double(m_taken.count()) / double(m_wire.count()) : 0.0;
}
