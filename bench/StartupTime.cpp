/*
 * Times the start-up of a window by running the program again as a child process, once per run.
 * The parent reads the steady clock just before it starts the child, the child prints four raw
 * clock readings on one line of stdout, and the parent subtracts its own reading from each. The
 * child's complaints go to stderr, and the parent reads the times only after a normal exit with
 * code 0.
 */
#include "StartupTime.h"

#include "MessageBoxes.h"
#include "Unit1.h"
#include "WindowShown.h"

#include <QApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <stdexcept>

qint64 steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int runStartupChild(int argc, char **argv, qint64 mainEnteredNs)
{
    if (argc < 3) {
        std::fprintf(stderr, "%s: program folder missing\n", StartupChildArgument);
        return 2;
    }
    QApplication app(argc, argv);
    const qint64 applicationReady = steadyNowNs();
    // A box at start-up means the table files were not as expected; nobody would answer it.
    QStringList boxes;
    // Has to be in place before the form is built, as loading the table files in its constructor
    // may already raise a box.
    setMessageBoxPresenter([&boxes](const MessageBoxRequest &request) {
        boxes.append(request.text);
        return QMessageBox::Ok;
    });
    TForm1 form(QString::fromLocal8Bit(argv[2]));
    const qint64 formCreated = steadyNowNs();
    if (!showAndWaitForFirstPaint(form, 10000)) {
        std::fprintf(stderr, "the window was not painted\n");
        return 1;
    }
    const qint64 windowShown = steadyNowNs();
    // Looked at after the last clock reading; a run with a box prints no times and makes the
    // parent throw.
    if (!boxes.isEmpty()) {
        std::fprintf(stderr,
                     "box at start-up: %s\n",
                     qPrintable(boxes.join(QStringLiteral(" | "))));
        return 1;
    }
    std::printf("%lld %lld %lld %lld\n", mainEnteredNs, applicationReady, formCreated, windowShown);
    return 0;
}

std::vector<StartupTimes> measureStartup(const QString &program, const QString &programFolder,
                                         const QString &workFolder, int runs)
{
    std::vector<StartupTimes> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setWorkingDirectory(workFolder);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 asked = steadyNowNs();
        child.start(program, {QString::fromLatin1(StartupChildArgument), programFolder});
        // waitForFinished() is also false when the child never started, so this one check covers a
        // failed start, a run over 30 s, a crash and a non-zero exit code.
        if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            throw std::runtime_error(qPrintable(
                QStringLiteral("start-up child failed: ") + child.errorString() + QLatin1Char(' ')
                + QString::fromLocal8Bit(child.readAllStandardError())));
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4)
            throw std::runtime_error("start-up child printed no times");
        // Nanoseconds to milliseconds: asked at 5000000000 and a field of 5012500000 give 12.5.
        const auto ms = [&](int field) { return (fields[field].toLongLong() - asked) / 1e6; };
        times.push_back({ms(0), ms(1), ms(2), ms(3)});
    }
    return times;
}
