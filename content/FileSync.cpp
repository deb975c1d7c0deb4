#include "FileSync.h"

#include "FileErrorReason.h"

#include <QFileDevice>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#endif

namespace FileSync {

bool syncFile(QFileDevice &file, QString &reason)
{
    if (!file.flush()) {
        reason = FileErrorReason(file);
        return false;
    }
#ifdef Q_OS_WIN
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle))
        return true;
    reason = qt_error_string();
#else
    if (::fsync(file.handle()) == 0)
        return true;
    reason = qt_error_string(errno);
#endif
    return false;
}

void syncFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
#else
    const int handle =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    // The file is in place already: a folder that will not sync leaves nothing to undo.
    ::fsync(handle);
    ::close(handle);
#endif
}

}
