#include "MinimalWindowLoop.h"

#include "BenchSupport.h"
#include "MemoryMap.h"
#include "ProgressTicks.h"

#include <QProgressBar>

MinimalWindowRun minimalWindowWrite(const QString &path, const std::vector<Exchange> &exchanges)
{
    QProgressBar bar;
    bar.setRange(0, IdentityAreaSize);
    bar.setValue(0);
    bar.show();

    // The version query, then the identity read's exchanges, then the write's.
    const int writeStart = 1 + IdentityAreaSize;
    ProgressTicks identityTicks{quint16(IdentityAreaSize)};
    ProgressTicks writeTicks{quint16(int(exchanges.size()) - writeStart)};
    const auto tick = [&bar](int maximum) {
        QMetaObject::invokeMethod(
            &bar,
            [&bar, maximum] {
                if (bar.maximum() != maximum) {
                    bar.setRange(0, maximum);
                    bar.setValue(0);
                }
                bar.setValue(bar.value() + 1);
            },
            Qt::BlockingQueuedConnection);
    };
    const int writeMaximum = (int(exchanges.size()) - writeStart) / writeTicks.bytesPerTick();

    MinimalWindowRun run;
    const ProcessorTime before = ProcessorTime::now();
    run.seconds = onThread([&] {
        return bareSerialLoopSeconds(path, exchanges, true, [&](int done) {
            if (done > writeStart ? writeTicks.byteDone() : (done > 1 && identityTicks.byteDone()))
                tick(done > writeStart ? writeMaximum : IdentityAreaSize);
        });
    });
    run.used = ProcessorTime::now() - before;
    return run;
}
