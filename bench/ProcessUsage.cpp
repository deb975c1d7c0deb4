#include "ProcessUsage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>

namespace {

double seconds(const timeval &t)
{
    return double(t.tv_sec) + t.tv_usec / 1e6;
}

qint64 statusKb(qint64 pid, const QByteArray &field)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status")
                          : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            bool ok = false;
            const qint64 kb =
                line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kb : -1;
        }
    }
    return -1;
}

}

ProcessorTime ProcessorTime::now()
{
    rusage self{};
    rusage thread{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_THREAD, &thread);
    return {seconds(self.ru_utime) + seconds(self.ru_stime),
            seconds(thread.ru_utime) + seconds(thread.ru_stime),
            self.ru_nvcsw,
            thread.ru_nvcsw};
}

ProcessorTime ProcessorTime::operator-(const ProcessorTime &earlier) const
{
    return {process - earlier.process,
            thisThread - earlier.thisThread,
            waits - earlier.waits,
            threadWaits - earlier.threadWaits};
}

qint64 residentKb(qint64 pid)
{
    return statusKb(pid, "VmRSS");
}

qint64 peakResidentKb(qint64 pid)
{
    return statusKb(pid, "VmHWM");
}
