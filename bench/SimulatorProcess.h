#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The analyser-sim program in a process of its own, so that the processor time of this
// process is the service tool's alone. Stopped when destroyed.
class SimulatorProcess
{
public:
    // Starts `program` with `arguments` and waits for the port path it prints.
    // Throws std::runtime_error when it does not start or prints nothing.
    SimulatorProcess(const QString &program, const QStringList &arguments);
    ~SimulatorProcess();

    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    QString path() const { return m_path; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_path;
};
