#include "PortLane.h"

#include "CliCommandRecord.h"
#include "CliCommandRun.h"
#include "CliTexts.h"
#include "CollectedOutput.h"
#include "LaneControl.h"
#include "UserTexts.h"

#include <QElapsedTimer>

#include <exception>

PortLane::PortLane(const CliCommandRecord &command, const CliRequest &request, const QString &port,
                   ReservedFileNames &fileNames, QObject *parent)
    : QThread(parent)
    , m_command(command)
    , m_request(request)
    , m_port(port)
    , m_fileNames(fileNames)
{
}

PortLane::~PortLane()
{
    stop();
    wait();
}

void PortLane::stop()
{
    m_stop = true;
    const std::lock_guard<std::mutex> locked(m_controlLock);
    if (m_control)
        QMetaObject::invokeMethod(m_control, &LaneControl::raiseStop, Qt::QueuedConnection);
}

void PortLane::run()
{
    LaneControl control(m_stop, m_fileNames);
    {
        const std::lock_guard<std::mutex> locked(m_controlLock);
        m_control = &control;
    }
    for (int i = 0; i < m_request.devices.size(); ++i) {
        const quint16 device = m_request.devices[i];
        const auto progress = connect(&control,
                                      &LaneControl::progressed,
                                      &control,
                                      [this, i, device](int done, int total) {
                                          emit progressed(m_port, i + 1, device, done, total);
                                      });
        emit progressed(m_port, i + 1, device, 0, 0);
        emit analyserEnded(m_stop ? notStarted(device) : runOn(device, control));
        disconnect(progress);
    }
    const std::lock_guard<std::mutex> locked(m_controlLock);
    m_control = nullptr;
}

AnalyserResult PortLane::runOn(quint16 device, LaneControl &control) const
{
    AnalyserResult result;
    result.port = m_port;
    result.device = device;
    CollectedOutput output;
    QElapsedTimer clock;
    clock.start();
    try {
        CliCommandRun run(m_command, m_request, {m_port, device}, output, control);
        result.exitStatus = run.run();
        if (const auto &record = run.journal().journaled()) {
            result.identity = record->identity;
            result.bytesDone = record->outcome.bytesDone;
            result.bytesTotal = record->outcome.bytesTotal;
        }
    } catch (const std::exception &error) {
        result.exitStatus =
            output.failure(ExitStatus::Unexpected,
                           CliTexts::unexpectedErrorWith(UserTexts::messageFor(error)));
    }
    result.milliseconds = clock.elapsed();
    result.object = output.object();
    result.lines = output.lines();
    result.warnings = output.warnings();
    result.message = output.error();
    // A comparison that found differences says so as a note, not as a failure.
    if (result.message.isEmpty() && !result.succeeded() && !result.warnings.isEmpty())
        result.message = result.warnings.takeLast();
    return result;
}

AnalyserResult PortLane::notStarted(quint16 device) const
{
    AnalyserResult result;
    result.port = m_port;
    result.device = device;
    result.exitStatus = exitCode(ExitStatus::Interrupted);
    result.message = CliTexts::cliBatchNotStarted();
    return result;
}
