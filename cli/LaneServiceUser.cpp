#include "LaneServiceUser.h"

#include "LaneControl.h"

LaneServiceUser::LaneServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input,
                                 LaneControl &lane)
    : CliServiceUser(analyser, input)
    , m_lane(lane)
    , m_laneStop(QObject::connect(&lane, &LaneControl::stopAsked, [this] { interrupt(); }))
{
}

LaneServiceUser::~LaneServiceUser()
{
    QObject::disconnect(m_laneStop);
}

bool LaneServiceUser::stopRaised() const
{
    return m_lane.stopRaised();
}

void LaneServiceUser::progressAt(int done, int total)
{
    emit m_lane.progressed(done, total);
}
