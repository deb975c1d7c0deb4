#pragma once

#include <QString>

#include <vector>

// Milliseconds from the moment a new process is asked for to each step of the window's
// start-up in it.
struct StartupTimes
{
    double mainEntered = 0;
    double applicationReady = 0;
    // TForm1 constructed: the tables built and the table files loaded.
    double formCreated = 0;
    // The window shown and its first paint done.
    double windowShown = 0;
};

// The command-line argument that makes the benchmark program a start-up child.
inline const char *const StartupChildArgument = "--startup-child";

// The start-up child: builds the application and the window with the program folder
// given after the argument, in the current working folder, shows it, prints the
// steady-clock times of its steps and ends. mainEnteredNs is the time main() began.
int runStartupChild(int argc, char **argv, qint64 mainEnteredNs);

// Starts `program` as a start-up child `runs` times, one after the other. Throws
// std::runtime_error when a child fails.
std::vector<StartupTimes> measureStartup(const QString &program, const QString &programFolder,
                                         const QString &workFolder, int runs);

// Now on the steady clock, which every process of the machine shares.
qint64 steadyNowNs();
