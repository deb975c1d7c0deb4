#pragma once

// What a USB adapter's latency timer costs a Write: each of its exchanges (the version
// query, 20 identity reads, 326 writes) waits up to one more period of the timer for its
// reply, which the adapter holds until the timer runs out.
struct AdapterLatencyCost
{
    // Above this the latency is worth telling the engineer: 1 to 2 ms is what to set.
    static constexpr int GoodLatencyMs = 2;

    explicit AdapterLatencyCost(int latencyMs);

    // The Write on the 9600-baud wire alone, and behind the adapter.
    double wireSeconds = 0;
    double writeSeconds = 0;
};
