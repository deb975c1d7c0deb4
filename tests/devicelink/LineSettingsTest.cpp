// What a port asks of the serial driver as it opens: the line as its settings say, then the
// modem lines. Runs under the test rig's driver (serial-driver-rig.c, preloaded by CTest),
// which logs what the simulator's pseudo-terminal is asked, parity and modem lines
// included, which the pseudo-terminal itself does not keep.
#include "ComPort.h"
#include "EEP.h"
#include "EEPEvents.h"
#include "LineSettings.h"
#include "SimulatedLine.h"
#include "WaitFor.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string AnalysersLine = "line 9600 8O1 none / modem clear DTR / modem clear RTS";

class AskedOfTheDriver : public ::testing::Test
{
protected:
    AskedOfTheDriver() { qputenv("VIRON7_SERIAL_RIG_LINE_LOG", QFile::encodeName(log.fileName())); }

    ~AskedOfTheDriver() override { qunsetenv("VIRON7_SERIAL_RIG_LINE_LOG"); }

    void SetUp() override
    {
        ASSERT_TRUE(qgetenv("LD_PRELOAD").contains("serial_driver_rig"))
            << "runs under the rig: LD_PRELOAD=…/libserial_driver_rig.so (as CTest does)";
    }

    // Each opening, one a line: the last setting of the line before its modem lines, and
    // those.
    std::string openings() const
    {
        QFile file(log.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        QString lineSetting;
        QString opening;
        for (const QString &entry :
             QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!entry.startsWith(QLatin1String("modem "))) {
                if (!opening.isEmpty())
                    result.append(opening);
                opening.clear();
                lineSetting = entry;
            } else {
                opening =
                    (opening.isEmpty() ? lineSetting : opening) + QStringLiteral(" / ") + entry;
            }
        }
        if (!opening.isEmpty())
            result.append(opening);
        return result.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir dir;
    QFile log{dir.filePath(QStringLiteral("line.log"))};
    SimulatedLine line;
};

TEST_F(AskedOfTheDriver, TheVersionQueryAndTheWorkerOpenTheAnalysersLine)
{
    TEEP eep;
    EEPEvents events;
    events.attach(eep);
    eep.Port = line.path();
    eep.DeviceNumber = 1;
    EXPECT_EQ(eep.QueryVersion(), 65);
    eep.StartRead({2096, 2115});
    ASSERT_TRUE(waitFor([&] { return events.completed(); }));
    EXPECT_FALSE(events.failed);
    EXPECT_EQ(openings(), AnalysersLine + '\n' + AnalysersLine);
}

struct LineCase
{
    const char *what;
    LineSettings settings;
    std::string opening;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

class AskedOfTheDriverByAPort : public AskedOfTheDriver,
                                public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(AskedOfTheDriverByAPort, TheLineOfItsSettingsThenTheirModemLines)
{
    ComPort port(GetParam().settings);
    port.setPortName(line.path());
    ASSERT_TRUE(port.open());
    EXPECT_EQ(openings(), GetParam().opening);
}

LineSettings everySettingChanged()
{
    LineSettings settings;
    settings.baudRate = 19200;
    settings.dataBits = QSerialPort::Data7;
    settings.parity = QSerialPort::EvenParity;
    settings.stopBits = QSerialPort::TwoStop;
    settings.flowControl = QSerialPort::SoftwareControl;
    settings.dataTerminalReady = true;
    settings.requestToSend = true;
    return settings;
}

LineSettings hardwareFlow()
{
    LineSettings settings;
    settings.flowControl = QSerialPort::HardwareControl;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AskedOfTheDriverByAPort,
    ::testing::Values(LineCase{"the defaults", LineSettings(), AnalysersLine},
                      LineCase{"every setting changed",
                               everySettingChanged(),
                               "line 19200 7E2 software / modem set DTR / modem set RTS"},
                      // RTS is then the flow control's, and the port leaves it alone.
                      LineCase{"hardware flow control",
                               hardwareFlow(),
                               "line 9600 8O1 hardware / modem clear DTR"}));

}
