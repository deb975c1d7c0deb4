#pragma once

// Runs viron7-cli as a user does, in a C.UTF-8 locale, and collects what it says.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline QProcess *startCli(QProcess &process, const QStringList &arguments,
                          const QString &workingDir = QString(),
                          const QString &extraPorts = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (!extraPorts.isEmpty())
        environment.insert(QStringLiteral("EXTRA_SERIAL_PORTS"), extraPorts);
    process.setProcessEnvironment(environment);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(CLI_PROGRAM), arguments);
    return &process;
}

// err: what standard error already gave, read by the caller while the program ran.
inline CliRun finish(QProcess &process, const QString &err = QString())
{
    CliRun run;
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = err + QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline CliRun runCli(const QStringList &arguments, const QString &workingDir = QString(),
                     const QString &extraPorts = QString())
{
    QProcess process;
    startCli(process, arguments, workingDir, extraPorts);
    return finish(process);
}
