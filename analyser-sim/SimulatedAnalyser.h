#pragma once

#include "AnalyserFault.h"
#include "FrameParser.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// One simulated analyser as the frames on its line reach it: it answers the read, write
// and version frames for its device number over a 34816-byte memory, and a fault, when one
// is set, changes what it does. It has no line, no clock and no thread: what a fault does
// to the line (it drops, the link goes) it says in its answer, and its line carries that
// out. Whoever shares it between threads guards it.
class SimulatedAnalyser
{
public:
    static constexpr int MemorySize = 34816;
    static constexpr quint16 IdentityAddress = 2096;
    static constexpr int IdentitySize = 20;

    // What a fault does to the line besides the reply.
    enum class LineEffect {
        None,
        HangUp,
        RemoveLink,
    };

    struct Answer
    {
        // Nothing goes back, and nothing was written, unless answered.
        bool answered = false;
        QByteArray reply;
        LineEffect line = LineEffect::None;
    };

    explicit SimulatedAnalyser(quint16 device = 1, quint8 version = 65);

    quint16 deviceNumber() const { return m_device; }
    void setDeviceNumber(quint16 device);
    void setVersion(quint8 version);
    // Bytes that would lie past the memory's end are left out.
    void setMemory(quint16 address, const QByteArray &bytes);
    // Up to `count` bytes from `address`, as far as the memory goes.
    QByteArray memory(quint16 address, int count) const;

    // Exchanges 1..afterExchanges from now are answered normally; the fault applies to the
    // following `count` exchanges (all of them when count < 0). AnalyserFault::None clears
    // the fault; a hang-up clears itself.
    void setFault(AnalyserFault fault, int afterExchanges = 0, int count = -1);
    // Frames this analyser has taken as its own since the start: those for its device
    // number within its memory, answered or not.
    int exchanges() const { return m_exchanges; }

    // What this analyser does about a frame heard on its line. Frames for another device
    // number, frames given up on and addresses beyond the memory get no answer and are no
    // exchange.
    Answer answer(const ParsedFrame &frame);

private:
    bool faultActive() const;
    QByteArray reply(const ParsedFrame &frame, AnalyserFault fault);

    quint16 m_device;
    quint8 m_version;
    std::vector<quint8> m_memory = std::vector<quint8>(MemorySize, 0);
    AnalyserFault m_fault = AnalyserFault::None;
    int m_faultFrom = 0;
    int m_faultUntil = 0;
    int m_exchanges = 0;
};
