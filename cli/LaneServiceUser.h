#pragma once

#include "CliServiceUser.h"

#include <QMetaObject>

class LaneControl;

// The user of the service commands for one analyser of a batch: the batch has asked its
// one question already, the progress goes to the lane's control, and the batch's stop
// (Ctrl+C) comes from it.
class LaneServiceUser : public CliServiceUser
{
public:
    LaneServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input,
                    LaneControl &lane);
    ~LaneServiceUser() override;

    // The batch caught Ctrl+C for all its lanes before it started.
    void catchCtrlC() override { }
    bool confirm(const QString &) override { return true; }
    void hideProgress() override { }

protected:
    bool stopRaised() const override;
    void progressAt(int done, int total) override;

private:
    LaneControl &m_lane;
    // The lane's stop, for as long as this user lives.
    QMetaObject::Connection m_laneStop;
};
