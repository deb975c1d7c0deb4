#include "AdapterLatencyCost.h"

#include "DeviceFrames.h"
#include "ExchangeTiming.h"
#include "MemoryMap.h"

AdapterLatencyCost::AdapterLatencyCost(int latencyMs)
{
    using DeviceFrames::QueryFrameSize, DeviceFrames::QueryReplySize;
    using DeviceFrames::ReadFrameSize, DeviceFrames::ReadReplySize;
    using DeviceFrames::WriteFrameSize, DeviceFrames::WriteReplySize;
    const auto wire = ExchangeTiming::wireTime(QueryFrameSize, QueryReplySize)
        + IdentityAreaSize * ExchangeTiming::wireTime(ReadFrameSize, ReadReplySize)
        + ServiceWriteByteCount * ExchangeTiming::wireTime(WriteFrameSize, WriteReplySize);
    const int exchanges = 1 + IdentityAreaSize + ServiceWriteByteCount;
    wireSeconds = double(wire.count()) / 1e9;
    writeSeconds = wireSeconds + exchanges * latencyMs / 1e3;
}
