#include "LaneControl.h"

#include "LaneServiceUser.h"
#include "ReservedFileNames.h"

LaneControl::LaneControl(const std::atomic<bool> &stopFlag, ReservedFileNames &fileNames)
    : m_stopFlag(stopFlag)
    , m_fileNames(fileNames)
{
}

std::unique_ptr<CliServiceUser> LaneControl::user(const AnalyserChoice &analyser,
                                                  const CalibrationInput &input, bool)
{
    return std::make_unique<LaneServiceUser>(analyser, input, *this);
}

bool LaneControl::reserveFile(const QString &path)
{
    return m_fileNames.reserve(path);
}
