#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the system says of a serial port beside its name, so that an engineer can tell two
// adapters apart. Every part may be unknown: a port the system does not describe (a
// built-in port, a simulated analyser's pseudo-terminal) has its name alone.
struct SerialPortDescription
{
    QString name;
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    // An FTDI adapter's latency timer in milliseconds, where its driver's settings tell it
    // (Windows).
    std::optional<int> latencyTimerMs;

    // The ports of these names, in their order, each with what the system says of it now.
    static QList<SerialPortDescription> of(const QStringList &names);
};
