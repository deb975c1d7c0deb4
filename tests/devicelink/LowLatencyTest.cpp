// What the device link asks of a USB serial adapter's driver: low latency at every opening
// of a port, the flags as they were at every closing. Runs under the test rig's driver
// (serial-driver-rig.c, preloaded by CTest), which answers on the simulator's
// pseudo-terminal as ftdi_sio would and logs each change asked for.
#include "EEP.h"
#include "EEPEvents.h"
#include "SimulatedLine.h"
#include "WaitFor.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/serial.h>
#include <ostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

struct DriverCase
{
    const char *what;
    // The driver's flags before the first opening.
    unsigned flags;
    bool refuses;
    // The log's lines for one opening and closing, with %1 for the device.
    QStringList perOpening;
};

void PrintTo(const DriverCase &c, std::ostream *os)
{
    *os << c.what;
}

QString flagsText(unsigned flags)
{
    return QStringLiteral("0x%1").arg(flags, 4, 16, QLatin1Char('0'));
}

class LowLatency : public ::testing::TestWithParam<DriverCase>
{
protected:
    LowLatency()
    {
        qputenv("VIRON7_SERIAL_RIG_LOG", QFile::encodeName(log.fileName()));
        qputenv("VIRON7_SERIAL_RIG_FLAGS", flagsText(GetParam().flags).toLatin1());
        if (GetParam().refuses)
            qputenv("VIRON7_SERIAL_RIG_REFUSE", "1");
        else
            qunsetenv("VIRON7_SERIAL_RIG_REFUSE");
        eep.Port = line.path();
        eep.DeviceNumber = 1;
        events.attach(eep);
        line.sim.setIdentity(QByteArray::fromHex("303132333435363738393a3b3c3d3e3f40414243"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(qgetenv("LD_PRELOAD").contains("serial_driver_rig"))
            << "runs under the rig: LD_PRELOAD=…/libserial_driver_rig.so (as CTest does)";
        struct stat st
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(line.path()).constData(), &st), 0);
        device = QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    }

    QStringList logged() const
    {
        QFile file(log.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList expected(int openings) const
    {
        QStringList lines;
        for (int k = 0; k < openings; ++k)
            for (const QString &line : GetParam().perOpening)
                lines.append(line.arg(device));
        return lines;
    }

    QTemporaryDir dir;
    QFile log{dir.filePath(QStringLiteral("driver.log"))};
    SimulatedLine line;
    TEEP eep;
    EEPEvents events;
    QString device;
};

TEST_P(LowLatency, IsAskedAtEveryOpeningAndUndoneAtEveryClosing)
{
    EXPECT_EQ(eep.QueryVersion(), 65);
    EXPECT_EQ(logged(), expected(1)) << "the version query's port";

    QStringList atFirstTick;
    eep.OnProgressReadWrite = [&](TEEP *) {
        if (atFirstTick.isEmpty())
            atFirstTick = logged();
    };
    eep.StartRead({2096, 2115});
    ASSERT_TRUE(waitFor([&] { return events.completed(); }));
    EXPECT_FALSE(events.failed);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(eep.Image.data()) + 2096, 20),
              line.sim.identity());

    EXPECT_EQ(atFirstTick, expected(2).mid(0, GetParam().perOpening.size() + 1))
        << "the worker's port exchanges with low latency asked";
    EXPECT_EQ(logged(), expected(2)) << "the worker's port";
}

const unsigned LowLatencyFlag = ASYNC_LOW_LATENCY;
// A flag of the driver's own that the user may not change.
const unsigned SkipTest = ASYNC_SKIP_TEST;

INSTANTIATE_TEST_SUITE_P(
    Table, LowLatency,
    ::testing::Values(
        DriverCase{"an FTDI driver at its default",
                   0,
                   false,
                   {QStringLiteral("set %1 ") + flagsText(LowLatencyFlag),
                    QStringLiteral("set %1 0x0000")}},
        DriverCase{"flags of the driver's own stay",
                   SkipTest,
                   false,
                   {QStringLiteral("set %1 ") + flagsText(SkipTest | LowLatencyFlag),
                    QStringLiteral("set %1 ") + flagsText(SkipTest)}},
        DriverCase{"low latency already: nothing to ask or undo", LowLatencyFlag, false, {}},
        DriverCase{"a driver that refuses: nothing changes",
                   0,
                   true,
                   {QStringLiteral("refused %1 ") + flagsText(LowLatencyFlag)}}));

}
