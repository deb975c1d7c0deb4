// The analyser-sim program, started as a user would start it.
#include "ComPort.h"
#include "DeviceFrames.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AnalyserSimProgram, PrintsThePathAnswersAndEndsOnSigterm)
{
    QTemporaryDir dir;
    QFile memory(dir.filePath(QStringLiteral("memory.bin")));
    ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
    memory.write(QByteArray::fromHex("00112233"));
    memory.close();

    const QString link = dir.filePath(QStringLiteral("analyser"));
    QProcess sim;
    sim.start(QStringLiteral(ANALYSER_SIM_PROGRAM),
              {QStringLiteral("--device"),
               QStringLiteral("300"),
               QStringLiteral("--version"),
               QStringLiteral("7"),
               QStringLiteral("--link"),
               link,
               QStringLiteral("--memory-file"),
               memory.fileName()});
    ASSERT_TRUE(sim.waitForStarted(10000));
    ASSERT_TRUE(sim.waitForReadyRead(10000));
    EXPECT_EQ(QString::fromLocal8Bit(sim.readLine().trimmed()), link);

    ComPort port;
    port.setPortName(link);
    port.setReadTotalTimeout(2000);
    ASSERT_TRUE(port.open());
    port.write(DeviceFrames::queryFrame(300));
    EXPECT_EQ(port.read(5), QByteArray::fromHex("079CA2A1A0"));
    port.write(DeviceFrames::readFrame(300, 3));
    EXPECT_EQ(DeviceFrames::decodeReadReply(port.read(2)), 0x33);
    port.write(DeviceFrames::readFrame(301, 3));
    port.setReadTotalTimeout(100);
    EXPECT_TRUE(port.read(2).isEmpty());
    port.close();

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link goes with the simulator";
    const QString log = QString::fromLocal8Bit(sim.readAllStandardError());
    EXPECT_TRUE(log.contains(QStringLiteral("answered 9c a2 a1 a0 08"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("silent   9d a2 a1 a0 0a 83 80 80 80")))
        << log.toStdString();
}

TEST(AnalyserSimProgram, PutsSeveralAnalysersOnOneLine)
{
    QTemporaryDir dir;
    QFile memory(dir.filePath(QStringLiteral("memory.bin")));
    ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
    memory.write(QByteArray::fromHex("00112233"));
    memory.close();
    QProcess sim;
    sim.start(QStringLiteral(ANALYSER_SIM_PROGRAM),
              {QStringLiteral("--device"),
               QStringLiteral("300,302"),
               QStringLiteral("--device"),
               QStringLiteral("5"),
               QStringLiteral("--memory-file"),
               memory.fileName()});
    ASSERT_TRUE(sim.waitForReadyRead(10000));

    ComPort port;
    port.setPortName(QString::fromLocal8Bit(sim.readLine().trimmed()));
    port.setReadTotalTimeout(2000);
    ASSERT_TRUE(port.open());
    for (const quint16 device : {300, 302, 5}) {
        port.write(DeviceFrames::writeFrame(device, 3, quint8(device)));
        port.read(2);
    }
    for (const quint16 device : {300, 302, 5}) {
        port.write(DeviceFrames::readFrame(device, 2));
        EXPECT_EQ(DeviceFrames::decodeReadReply(port.read(2)), 0x22) << device;
        port.write(DeviceFrames::readFrame(device, 3));
        EXPECT_EQ(DeviceFrames::decodeReadReply(port.read(2)), quint8(device)) << device;
    }
    port.setReadTotalTimeout(100);
    port.write(DeviceFrames::queryFrame(301));
    EXPECT_TRUE(port.read(5).isEmpty());
    port.close();
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST(AnalyserSimProgram, RejectsABadDeviceNumber)
{
    // Out of range, or one number for two analysers on the line.
    for (const QString &devices : {QStringLiteral("70000"), QStringLiteral("4,4")}) {
        QProcess sim;
        sim.start(QStringLiteral(ANALYSER_SIM_PROGRAM), {QStringLiteral("--device"), devices});
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_NE(sim.exitCode(), 0) << devices.toStdString();
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
    }
}

}
