#pragma once

#include "DeviceImage.h"

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QVector>

#include <functional>
#include <memory>

class ComPort;

// One transfer on a thread of its own: reads the ranges from the analyser into Staging,
// or writes Staging to them, one exchange per byte over a port of its own. The first
// failed exchange or a stop request (requestInterruption) ends it; Failed stays true
// unless every byte was exchanged.
class TEEPRWThread : public QThread
{
    Q_OBJECT

public:
    // Range words are read two at a time (First, Last); a trailing odd word is ignored.
    // A range with First > Last, or a total over 65535, ends the transfer failed at once.
    TEEPRWThread(const QString &portName, quint16 deviceNumber, const RangeWords &words,
                 bool isRead, QObject *parent = nullptr);
    ~TEEPRWThread() override;

    const bool IsRead;
    const quint16 DeviceNumber;
    // Written by the thread body; read once the thread has finished.
    bool Failed = true;
    // One byte per address: the ranges in order, addresses ascending within each.
    QByteArray Staging;
    QVector<TAddrRange> Ranges;
    quint16 Total = 0;
    // Runs on the worker's thread after each progress step; the component makes it wait
    // for its event on the window's thread.
    std::function<void()> OnProgress;

protected:
    void run() override;

private:
    void transfer();
    quint8 ReadByte(quint16 address);
    void WriteByte(quint16 address, quint8 value);

    const QString m_portName;
    // Every range runs upwards and the total fits in 16 bits.
    bool m_rangesFit = true;
    // Created and destroyed by the thread body, so it belongs to the worker's thread.
    std::unique_ptr<ComPort> m_port;
};
