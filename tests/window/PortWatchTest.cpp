// The port watch outside Windows: a device node that comes or goes in the devices' folder
// makes the window read its ports again, once the reports have settled.
#include "PortWatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileSystemWatcher>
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

TEST(PortWatch, AChangeDuringATransferIsReturnedByResumeNotSignalled)
{
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    PortWatch watch(nullptr, devices.path());
    QSignalSpy told(&watch, &PortWatch::portsMayHaveChanged);
    // A watcher of our own on the same folder: the kernel queues the node's report to both
    // as the node is made, so once ours has it, the watch's is ready too and one more pass
    // of the loop hands it over, while the watch is paused.
    QFileSystemWatcher twin(QStringList{devices.path()});
    QSignalSpy twinSaw(&twin, &QFileSystemWatcher::directoryChanged);

    watch.pause();
    EXPECT_FALSE(watch.resume());
    watch.pause();
    ASSERT_TRUE(makeNode(devices, "ttyUSB0"));
    ASSERT_TRUE(twinSaw.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.resume());
    // Told once: the caller reads the ports itself.
    EXPECT_FALSE(watch.resume());
    EXPECT_EQ(told.count(), 0);
}

TEST(PortWatch, AChangeStillSettlingWhenPausedIsReturnedByResume)
{
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    PortWatch watch(nullptr, devices.path());
    QSignalSpy told(&watch, &PortWatch::portsMayHaveChanged);
    QFileSystemWatcher twin(QStringList{devices.path()});
    QSignalSpy twinSaw(&twin, &QFileSystemWatcher::directoryChanged);

    ASSERT_TRUE(makeNode(devices, "ttyUSB0"));
    ASSERT_TRUE(twinSaw.wait(5000));
    QCoreApplication::processEvents();
    watch.pause();
    EXPECT_TRUE(watch.resume());
    EXPECT_EQ(told.count(), 0);
}

}

#endif
