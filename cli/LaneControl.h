#pragma once

#include "CliCommandHost.h"

#include <QObject>

#include <atomic>

class ReservedFileNames;

// What a batch gives the commands of one analyser in place of a terminal: the progress
// goes to the batch, the batch's stop (Ctrl+C) comes from it, and so do the names of the
// files its analysers have taken. Made on the lane's thread; stop is raised there by a
// queued call, after the flag has been set from the batch's thread, so that a command
// between two transfers sees it at once.
class LaneControl : public QObject, public CliCommandHost
{
    Q_OBJECT

public:
    LaneControl(const std::atomic<bool> &stopFlag, ReservedFileNames &fileNames);

    bool stopRaised() const { return m_stopFlag.load(); }
    // On the lane's thread: tells the running command to stop.
    void raiseStop() { emit stopAsked(); }

    // The batch has asked once for all its analysers: confirmed or not, nothing is asked.
    std::unique_ptr<CliServiceUser> user(const AnalyserChoice &analyser,
                                         const CalibrationInput &input, bool) override;
    bool reserveFile(const QString &path) override;

signals:
    void stopAsked();
    // A transfer of total bytes is at done.
    void progressed(int done, int total);

private:
    const std::atomic<bool> &m_stopFlag;
    ReservedFileNames &m_fileNames;
};
