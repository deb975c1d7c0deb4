#pragma once

// How every port to the analyser is set up: 9600 baud, 8 data bits, odd parity,
// 1 stop bit, no flow control, DTR and RTS held inactive.
namespace LineSettings {
constexpr int BaudRate = 9600;
// A start bit, 8 data bits, the parity bit and a stop bit.
constexpr int BitsPerByte = 11;
// Whole-write time-out: 100 ms per byte plus 1000 ms.
constexpr int WriteTimeoutPerByteMs = 100;
constexpr int WriteTimeoutConstantMs = 1000;
// Total read time-outs: the version query, and the worker's byte exchanges.
constexpr int QueryReadTimeoutMs = 200;
constexpr int WorkerReadTimeoutMs = 800;
}
