#pragma once

#include "ServiceCommandUser.h"

#include <QMetaObject>

#include <memory>

class InterruptSignal;
class LaneControl;
class ServiceCommands;
class TransferProgress;

// The user of the service commands on a terminal: asks on standard error and reads the
// answer from standard input (or goes on unasked with --yes), draws the progress, keeps
// how the command ended, and turns Ctrl+C into the command's stop, as the window's "Стоп"
// does. Once Ctrl+C is caught, it means at any moment that nothing is sent after the
// byte in progress and no further transfer starts. In a batch, the lane's control stands
// for the terminal: progress goes to it, and its stop stands for Ctrl+C.
class CliServiceUser : public ServiceCommandUser
{
public:
    // confirmed: --yes was given, and nothing is asked. lane: the batch's, or none.
    CliServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input, bool confirmed,
                   LaneControl *lane = nullptr);
    ~CliServiceUser() override;

    // The commands this user gives, for Ctrl+C to stop.
    void attach(ServiceCommands &commands);
    // Ctrl+C stops the command from now on; confirm() does this once answered yes.
    void catchCtrlC();

    // How the last command ended; a command that Ctrl+C came to and that did not end
    // well counts as stopped.
    CommandOutcome outcome() const;

    bool confirm(const QString &text) override;
    AnalyserChoice chosenAnalyser() override { return m_analyser; }
    CalibrationInput calibrationInput() override { return m_input; }
    void setProgressRange(int, int) override { }
    void showProgress(TransferKind kind, int bytes) override;
    void stepProgress() override;
    void hideProgress() override;
    void setWriteCaption(const QString &) override { }
    void commandEnded(const CommandOutcome &outcome) override;
    bool stopRequested() override;

private:
    void interrupt();
    bool interruptRaised() const;
    void progressAt(int done);

    const AnalyserChoice m_analyser;
    const CalibrationInput m_input;
    const bool m_confirmed;
    LaneControl *const m_lane;
    // The lane's stop, for as long as this user lives.
    QMetaObject::Connection m_laneStop;
    ServiceCommands *m_commands = nullptr;

    CommandOutcome m_outcome;
    int m_transferBytes = 0;
    int m_ticks = 0;
    std::unique_ptr<TransferProgress> m_progress;
    std::unique_ptr<InterruptSignal> m_interrupt;
};
