#include "ReservedFileNames.h"

#include "OutputFile.h"

bool ReservedFileNames::reserve(const QString &path)
{
    const QString key = OutputFile::placeKey(path);
    const std::lock_guard<std::mutex> locked(m_lock);
    if (m_taken.contains(key))
        return false;
    m_taken.insert(key);
    return true;
}
