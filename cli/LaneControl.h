#pragma once

#include <QObject>

#include <atomic>

// What a batch gives the commands of one analyser in place of a terminal: the progress
// goes to the batch, and the batch's stop (Ctrl+C) comes from it. Made on the lane's
// thread; stop is raised there by a queued call, after the flag has been set from the
// batch's thread, so that a command between two transfers sees it at once.
class LaneControl : public QObject
{
    Q_OBJECT

public:
    explicit LaneControl(const std::atomic<bool> &stopFlag);

    bool stopRaised() const { return m_stopFlag.load(); }
    // On the lane's thread: tells the running command to stop.
    void raiseStop() { emit stopAsked(); }

signals:
    void stopAsked();
    // A transfer of total bytes is at done.
    void progressed(int done, int total);

private:
    const std::atomic<bool> &m_stopFlag;
};
