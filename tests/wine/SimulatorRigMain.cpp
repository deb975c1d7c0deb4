// simulator-rig: runs a Windows suite (under Wine) against a simulated analyser on this
// side. Makes the analyser's line at LINE and a control line at CONTROL (both links to
// pseudo-terminals, which the Wine prefix maps to COM ports), runs COMMAND, answers the
// control line's requests (SimulatorRig) while it runs, and ends with its exit status.
//   simulator-rig LINE CONTROL COMMAND [ARGUMENTS...]
#include "PseudoTerminal.h"
#include "SimulatorRig.h"

#include <QCoreApplication>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

bool writeAll(int fd, QByteArray bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (n > 0) {
            bytes.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd out{fd, POLLOUT, 0};
        ::poll(&out, 1, -1);
    }
    return true;
}

void passOn(const QByteArray &output)
{
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
}

// Answers each request line from the control line's far end until `stopFd` is readable.
void serve(SimulatorRig &rig, int controlFd, int stopFd)
{
    QByteArray pending;
    for (;;) {
        pollfd fds[] = {{controlFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        char buffer[4096];
        const ssize_t n = ::read(controlFd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, int(n));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray request = pending.left(end);
            pending.remove(0, end + 1);
            if (!writeAll(controlFd, rig.answer(request)))
                return;
        }
    }
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: simulator-rig LINE CONTROL COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    try {
        SimulatorRig rig(arguments[1]);
        PseudoTerminal control;
        replaceSymlink(control.slavePath(), arguments[2]);
        int stop[2];
        if (::pipe2(stop, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        std::thread server(serve, std::ref(rig), control.masterFd(), stop[0]);

        // The suite's output is passed on as it comes, through pipes of our own: the first
        // Wine program of a server starts Wine's services, which keep the descriptors they
        // were given open and would hold whoever reads them past the suite's end.
        QProcess suite;
        suite.setProcessChannelMode(QProcess::MergedChannels);
        suite.setStandardInputFile(QProcess::nullDevice());
        suite.start(arguments[3], arguments.mid(4));
        while (suite.waitForReadyRead(-1))
            passOn(suite.readAll());
        suite.waitForFinished(-1);
        passOn(suite.readAll());
        ::close(stop[1]);
        server.join();
        if (suite.error() == QProcess::FailedToStart
            || suite.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "simulator-rig: %s did not end normally\n", argv[3]);
            return 1;
        }
        // A Windows program's end by an exception shows only as its status: say it.
        if (suite.exitCode() != 0)
            std::fprintf(stderr,
                         "simulator-rig: the suite ended with status %d (0x%x)\n",
                         suite.exitCode(),
                         unsigned(suite.exitCode()));
        return suite.exitCode();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "simulator-rig: %s\n", e.what());
        return 2;
    }
}
