#include "LaneControl.h"

#include "ReservedFileNames.h"

LaneControl::LaneControl(const std::atomic<bool> &stopFlag, ReservedFileNames &fileNames)
    : m_stopFlag(stopFlag)
    , m_fileNames(fileNames)
{
}

bool LaneControl::reserveFile(const QString &path)
{
    return m_fileNames.reserve(path);
}
