#pragma once

#include "AnalyserResult.h"
#include "CliRequest.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <mutex>

class CliCommandRecord;
class LaneControl;
class ReservedFileNames;

// One port of a batch: a thread of its own that runs the command on each device number
// on that port in turn, with a device link, service commands and journal of its own, as
// the command would run alone. The ports of a batch run side by side; what the analysers
// do is reported by queued signals, and the lane is stopped by stop() from the batch's
// thread.
class PortLane : public QThread
{
    Q_OBJECT

public:
    // fileNames: the batch's, shared by its lanes.
    PortLane(const CliCommandRecord &command, const CliRequest &request, const QString &port,
             ReservedFileNames &fileNames, QObject *parent = nullptr);
    ~PortLane() override;

    const QString &port() const { return m_port; }
    // From the batch's thread: the transfer running stops after its byte in progress, and
    // no analyser after it is started.
    void stop();

signals:
    // The analyser at ordinal (from 1) on this port is at done bytes of a transfer of total.
    void progressed(const QString &port, int ordinal, quint16 device, int done, int total);
    void analyserEnded(const AnalyserResult &result);

protected:
    void run() override;

private:
    AnalyserResult runOn(quint16 device, LaneControl &control) const;
    AnalyserResult notStarted(quint16 device) const;

    const CliCommandRecord &m_command;
    const CliRequest &m_request;
    const QString m_port;
    ReservedFileNames &m_fileNames;
    std::atomic<bool> m_stop{false};
    // The control living on the lane's thread while it runs, for stop() to reach.
    std::mutex m_controlLock;
    LaneControl *m_control = nullptr;
};
