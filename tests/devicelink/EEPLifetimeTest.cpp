// Stopping a transfer, and destroying the component while one runs.
#include "DeviceFrames.h"
#include "EEP.h"
#include "EEPEvents.h"
#include "SimulatedLine.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Exposes whether a worker's progress event is waiting for this thread.
class ProbedEEP : public TEEP
{
public:
    using TEEP::ProgressCallPending;
};

// Waits without processing this thread's events, which is what the window's thread does
// while it destroys the component.
bool waitWithoutEvents(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class Lifetime : public ::testing::TestWithParam<bool>
{
protected:
    Lifetime()
    {
        eep = std::make_unique<ProbedEEP>();
        eep->Port = line.path();
        eep->DeviceNumber = 1;
        events.attach(*eep, &line.sim);
        line.sim.setMemory(0, QByteArray(64, '\x5A'));
    }

    bool isRead() const { return GetParam(); }

    void start(const RangeWords &words)
    {
        if (isRead())
            eep->StartRead(words);
        else
            eep->StartWrite(words);
    }

    QByteArray image() const
    {
        return QByteArray(reinterpret_cast<const char *>(eep->Image.data()), 64);
    }

    // Lets every event already posted to this thread run.
    static void drainEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    SimulatedLine line;
    std::unique_ptr<ProbedEEP> eep;
    EEPEvents events;
};

TEST_P(Lifetime, StopEndsAfterTheExchangeInProgress)
{
    eep->Image.fill(0xC3);
    const QByteArray imageBefore = image();
    line.sim.holdReply(5);
    start({0, 19});
    ASSERT_TRUE(waitFor([&] { return line.sim.replyHeld(); }));
    eep->Stop();
    EXPECT_TRUE(eep->Busy()) << "Stop returns at once";
    line.sim.releaseReply();
    ASSERT_TRUE(waitFor([&] { return events.completed(); }));

    EXPECT_TRUE(events.failed);
    EXPECT_FALSE(eep->Busy());
    EXPECT_EQ(line.sim.frameCount(), 6) << "the held exchange was finished, none followed";
    EXPECT_EQ(events.ticks, 5);
    EXPECT_EQ(eep->BytesDone(), 6) << "the byte exchanged when the stop came counts";
    EXPECT_EQ(image(), imageBefore);
    const QByteArray written =
        isRead() ? QByteArray(20, '\x5A') : QByteArray(6, '\xC3') + QByteArray(14, '\x5A');
    EXPECT_EQ(line.sim.memory(0, 20), written);
}

TEST_P(Lifetime, DestroyingMidTransferEndsTheWorkerWithoutAnyEvent)
{
    line.sim.holdReply(5);
    start({0, 19});
    ASSERT_TRUE(waitFor([&] { return line.sim.replyHeld(); }));
    const std::vector<std::string> orderBefore = events.order;
    const int ticksBefore = events.ticks;

    // The worker is blocked in its read; the destructor waits until that read gives up.
    eep.reset();
    drainEvents();

    EXPECT_EQ(events.order, orderBefore);
    EXPECT_EQ(events.ticks, ticksBefore);
    EXPECT_EQ(line.sim.frameCount(), 6);
}

TEST_P(Lifetime, DestroyingWhileAProgressEventWaitsDoesNotDeadlock)
{
    start({0, 19});
    ASSERT_TRUE(waitWithoutEvents([&] { return eep->ProgressCallPending(); }));
    EXPECT_EQ(line.sim.frameCount(), 1);

    eep.reset();
    drainEvents();

    EXPECT_EQ(events.ticks, 0) << "the pending progress event never ran";
    EXPECT_EQ(events.completions, 0);
    // The worker went on with the exchange after the dropped tick, then saw the stop.
    EXPECT_EQ(line.sim.frameCount(), 2);
}

TEST_P(Lifetime, DestroyingRightAfterTheStartDoesNotDeadlock)
{
    start({0, 19});
    eep.reset();
    drainEvents();
    EXPECT_EQ(events.completions, 0);
    EXPECT_EQ(events.ticks, 0);
    // At most the exchange under way and the one after a tick dropped by the destructor.
    EXPECT_LE(line.sim.frameCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Direction, Lifetime, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Read" : "Write";
                         });

}
