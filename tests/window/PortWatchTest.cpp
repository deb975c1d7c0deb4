// The port watch outside Windows: a device node that comes or goes in the devices' folder
// makes the window read its ports again, once the reports have settled.
#include "PortWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN

namespace {

bool makeNode(const QTemporaryDir &folder, const char *name)
{
    QFile node(folder.filePath(QLatin1String(name)));
    return node.open(QIODevice::WriteOnly);
}

TEST(PortWatch, ANodeThatComesOrGoesIsToldOnce)
{
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    PortWatch watch(nullptr, devices.path());
    QSignalSpy told(&watch, &PortWatch::portsMayHaveChanged);

    ASSERT_TRUE(makeNode(devices, "ttyUSB0"));
    ASSERT_TRUE(makeNode(devices, "ttyUSB1"));
    ASSERT_TRUE(told.wait(5000));
    EXPECT_EQ(told.count(), 1);

    ASSERT_TRUE(QFile::remove(devices.filePath(QStringLiteral("ttyUSB0"))));
    ASSERT_TRUE(told.wait(5000));
    EXPECT_EQ(told.count(), 2);
}

TEST(PortWatch, AChangeDuringATransferIsToldAfterIt)
{
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    PortWatch watch(nullptr, devices.path());
    QSignalSpy told(&watch, &PortWatch::portsMayHaveChanged);

    watch.pause();
    ASSERT_TRUE(makeNode(devices, "ttyUSB0"));
    // The kernel queues the folder's report as the node is made: it reaches the watch here,
    // while it is paused.
    QCoreApplication::processEvents();
    EXPECT_EQ(told.count(), 0);
    watch.resume();
    ASSERT_TRUE(told.wait(5000));
    EXPECT_EQ(told.count(), 1);
}

}

#endif
