#include "LaneControl.h"

LaneControl::LaneControl(const std::atomic<bool> &stopFlag)
    : m_stopFlag(stopFlag)
{
}
