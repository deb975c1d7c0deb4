#pragma once

#include "CommandOutcome.h"

#include "EEP.h"
#include "InterruptSignal.h"

#include <QObject>
#include <QString>

#include <functional>

// The analyser as one command of viron7-cli reaches it: the version query and reads,
// through the device link, in a running QCoreApplication. Each read or write is one
// transfer; the link counts the bytes it exchanged, so the count after Ctrl+C is exact.
// From its making on, Ctrl+C at any moment stops the transfer after the byte in
// progress, and a transfer that has not started yet does not start.
class AnalyserSession : public QObject
{
    Q_OBJECT

public:
    AnalyserSession(const QString &port, quint16 deviceNumber, QObject *parent = nullptr);

    // The version byte, or the failure the window would report for it.
    CommandOutcome queryVersion(quint8 &version);

    // Reads the ranges into image(); progress gets the bytes done after each byte. Ctrl+C
    // stops the read after the byte in progress.
    CommandOutcome read(const RangeWords &ranges, const std::function<void(int)> &progress);
    // Writes the ranges from image(), in their order, in the same way.
    CommandOutcome write(const RangeWords &ranges, const std::function<void(int)> &progress);

    const DeviceImage &image() const { return m_eep.Image; }
    DeviceImage &image() { return m_eep.Image; }

public slots:
    // Stops a running transfer after the byte in progress.
    void stop();

private:
    // Runs the ranges until done, stopped or failed; the bytes exchanged.
    int transfer(const RangeWords &ranges, bool isRead, const std::function<void(int)> &progress);

    TEEP m_eep;
    InterruptSignal m_interrupt;
    bool m_portFailed = false;
    bool m_noAnswer = false;
    bool m_transferFailed = false;
    bool m_stopRequested = false;
    int m_bytesShown = 0;
    int m_tickStep = 1;
    std::function<void(int)> m_progress;
};
