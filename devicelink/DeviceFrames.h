#pragma once

#include <QByteArray>
#include <QtGlobal>

// Request frames of the analyser's nibble-coded protocol and the tests of their replies.
// Pure coding: no port, no thread.
namespace DeviceFrames {

constexpr quint16 HighAreaStart = 2048;

constexpr quint8 CmdReadLow = 0x0A;
constexpr quint8 CmdReadHigh = 0x0B;
constexpr quint8 CmdWriteLow = 0x01;
constexpr quint8 CmdWriteHigh = 0x02;
constexpr quint8 CmdQuery = 0x08;

constexpr int HeaderSize = 4;
constexpr int ReadFrameSize = 9;
constexpr int WriteFrameSize = 11;
constexpr int QueryFrameSize = 5;
constexpr int ReadReplySize = 2;
constexpr int WriteReplySize = 2;
constexpr int QueryReplySize = 5;

// H0..H3: the device number, least significant nibble first, tagged 0x9 then 0xA.
QByteArray header(quint16 device);

QByteArray readFrame(quint16 device, quint16 address);
QByteArray writeFrame(quint16 device, quint16 address, quint8 value);
// The header followed by the command byte (0x08 asks for the version).
QByteArray queryFrame(quint16 device, quint8 command = CmdQuery);

// The byte carried by a 2-byte read reply; the tags in the high nibbles are ignored.
quint8 decodeReadReply(const QByteArray &reply);
// A write succeeded only when the reply repeats D0 D1 exactly, all eight bits of each.
bool isWriteReplyOk(quint8 value, const QByteArray &reply);
// The version byte when a 5-byte reply repeats the header behind it, else 0.
quint8 versionFromQueryReply(const QByteArray &query, const QByteArray &reply);

}
