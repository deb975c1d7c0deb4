#pragma once

#include <QLatin1String>

// What a simulated analyser can be made to do wrong, for the tests and by hand. The test
// rig's control line carries a fault as its value here.
enum class AnalyserFault {
    None,
    // No reply at all (and nothing is written to memory).
    Silent,
    // A version reply whose header echo has H0 and H1 swapped.
    WrongQueryEcho,
    // The reply lacks its last byte.
    ShortReply,
    // A write is carried out, but its echo loses the tags: 0C 05 instead of 8C 85.
    CorruptWriteEcho,
    // One stray byte follows the reply.
    ExtraReplyByte,
    // The line goes dead: the pseudo-terminal closes and the link path disappears,
    // until restoreLine().
    HangUp,
    // The exchange is answered, but the link path goes before the reply does, as when
    // the adapter is pulled right after it: the port open gets its reply, and the next
    // open of the path fails. restoreLine() does not bring the path back.
    LinkRemoved,
};

struct AnalyserFaultName
{
    AnalyserFault fault;
    QLatin1String name;
};

// Each fault by the name analyser-sim's --fault takes, in the order its help lists them;
// a fault without a name here is for the tests alone.
inline constexpr AnalyserFaultName AnalyserFaultNames[] = {
    {AnalyserFault::Silent, QLatin1String("silent")},
    {AnalyserFault::WrongQueryEcho, QLatin1String("wrong-echo")},
    {AnalyserFault::ShortReply, QLatin1String("short-reply")},
    {AnalyserFault::CorruptWriteEcho, QLatin1String("corrupt-echo")},
    {AnalyserFault::ExtraReplyByte, QLatin1String("extra-byte")},
    {AnalyserFault::HangUp, QLatin1String("hang-up")},
};
