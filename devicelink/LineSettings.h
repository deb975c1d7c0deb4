#pragma once

#include <QSerialPort>

// How a port to the analyser is set up, and how long its writes and reads may take. The
// defaults are the analyser's line, 9600 baud 8-O-1 without flow control, as a transfer's
// port uses it.
struct LineSettings
{
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::OddParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    // The modem lines, set once the port is open, where the port has them.
    bool dataTerminalReady = false;
    bool requestToSend = false;
    // A whole write's time-out: so much per byte, plus a constant.
    int writeTimeoutPerByteMs = 100;
    int writeTimeoutConstantMs = 1000;
    // A read's total time-out: a byte exchange's reply.
    int readTotalTimeoutMs = 800;

    // The version query's port: the same line, a shorter wait for the reply.
    static LineSettings versionQuery();

    // A start bit, the data bits, the parity bit and the stop bits (one and a half counted
    // as two).
    int bitsPerByte() const;
};
