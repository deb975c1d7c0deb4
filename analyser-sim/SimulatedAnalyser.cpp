#include "SimulatedAnalyser.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

char tagged(quint8 tag, unsigned value)
{
    return char(tag | (value & 0x0F));
}

}

SimulatedAnalyser::SimulatedAnalyser(quint16 device, quint8 version)
    : m_device(device)
    , m_version(version)
{
}

void SimulatedAnalyser::setDeviceNumber(quint16 device)
{
    m_device = device;
}

void SimulatedAnalyser::setVersion(quint8 version)
{
    m_version = version;
}

void SimulatedAnalyser::setMemory(quint16 address, const QByteArray &bytes)
{
    const int count = std::min(int(bytes.size()), MemorySize - std::min(int(address), MemorySize));
    if (count > 0)
        std::memcpy(m_memory.data() + address, bytes.constData(), size_t(count));
}

QByteArray SimulatedAnalyser::memory(quint16 address, int count) const
{
    const int start = std::min(int(address), MemorySize);
    count = std::clamp(count, 0, MemorySize - start);
    return QByteArray(reinterpret_cast<const char *>(m_memory.data() + start), count);
}

void SimulatedAnalyser::setFault(AnalyserFault fault, int afterExchanges, int count)
{
    m_fault = fault;
    m_faultFrom = m_exchanges + std::max(afterExchanges, 0);
    m_faultUntil = count < 0 ? INT_MAX : m_faultFrom + count;
}

bool SimulatedAnalyser::faultActive() const
{
    return m_fault != AnalyserFault::None && m_exchanges > m_faultFrom
        && m_exchanges <= m_faultUntil;
}

SimulatedAnalyser::Answer SimulatedAnalyser::answer(const ParsedFrame &frame)
{
    Answer answer;
    const bool inMemory =
        frame.kind == ParsedFrame::Kind::Query || frame.address < quint32(MemorySize);
    if (frame.kind == ParsedFrame::Kind::Invalid || frame.device != m_device || !inMemory)
        return answer;
    ++m_exchanges;
    const AnalyserFault fault = faultActive() ? m_fault : AnalyserFault::None;
    if (fault == AnalyserFault::HangUp) {
        m_fault = AnalyserFault::None;
        answer.line = LineEffect::HangUp;
        return answer;
    }
    if (fault == AnalyserFault::Silent)
        return answer;
    if (fault == AnalyserFault::LinkRemoved)
        answer.line = LineEffect::RemoveLink;
    answer.answered = true;
    answer.reply = reply(frame, fault);
    return answer;
}

QByteArray SimulatedAnalyser::reply(const ParsedFrame &frame, AnalyserFault fault)
{
    QByteArray reply;
    switch (frame.kind) {
    case ParsedFrame::Kind::Query:
        reply.append(char(m_version));
        reply.append(frame.bytes.left(4));
        if (fault == AnalyserFault::WrongQueryEcho)
            std::swap(reply[1], reply[2]);
        break;
    case ParsedFrame::Kind::Read: {
        const quint8 value = m_memory[frame.address];
        reply.append(tagged(0x80, value));
        reply.append(tagged(0x80, value >> 4));
        break;
    }
    case ParsedFrame::Kind::Write:
        m_memory[frame.address] = frame.value;
        reply = frame.bytes.right(2);
        if (fault == AnalyserFault::CorruptWriteEcho) {
            reply[0] = char(reply[0] & 0x0F);
            reply[1] = char(reply[1] & 0x0F);
        }
        break;
    case ParsedFrame::Kind::Invalid:
        break;
    }
    if (fault == AnalyserFault::ShortReply)
        reply.chop(1);
    if (fault == AnalyserFault::ExtraReplyByte)
        reply.append(char(0x8F));
    return reply;
}
