#include "SimulatorProcess.h"

#include <QDeadlineTimer>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

SimulatorProcess::SimulatorProcess(const QString &program, const QStringList &arguments)
{
    // It logs every frame on stderr: reading that here would cost this process time.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // Should this process be killed, the simulator stops too instead of lingering.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(program, arguments, QIODevice::ReadOnly);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error(
            qPrintable(program + QStringLiteral(": ") + m_process.errorString()));
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            throw std::runtime_error(qPrintable(program + QStringLiteral(" printed no port path")));
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimulatorProcess::~SimulatorProcess()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
