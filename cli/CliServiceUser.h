#pragma once

#include "CommandOutcome.h"
#include "ServiceCommandUser.h"
#include "ServiceCommands.h"

#include <QStringList>

#include <memory>

class InterruptSignal;
class TEEP;
class TransferProgress;

// The user of the service commands on a terminal: asks on standard error and reads the
// answer from standard input (or goes on unasked with --yes), collects the messages the
// window would show in boxes, draws the progress, and turns Ctrl+C into the command's
// stop, as the window's "Стоп" does. From the confirmation on, Ctrl+C at any moment means
// that nothing is sent after the byte in progress and no further transfer starts.
class CliServiceUser : public ServiceCommandUser
{
public:
    // writeBytes: how many bytes the command's write sends, for the message after Ctrl+C.
    CliServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input, bool confirmed,
                   int writeBytes);
    ~CliServiceUser() override;

    // The commands this user gives, and their link.
    void attach(ServiceCommands &commands, const TEEP &link);

    // How the command ended, once the link is idle again.
    CommandOutcome outcome() const;

    bool confirm(const QString &text) override;
    void showError(const QString &text) override;
    AnalyserChoice chosenAnalyser() override { return m_analyser; }
    CalibrationInput calibrationInput() override { return m_input; }
    void setProgressRange(int, int) override { }
    void showProgress(const ProgressColor &color) override;
    void stepProgress() override;
    void hideProgress() override;
    void setWriteCaption(const QString &) override { }
    bool stopRequested() override;

private:
    ExitStatus statusOf(const QString &text) const;
    void interrupt();

    const AnalyserChoice m_analyser;
    const CalibrationInput m_input;
    const bool m_confirmed;
    const int m_writeBytes;
    ServiceCommands *m_commands = nullptr;
    const TEEP *m_link = nullptr;

    QStringList m_errors;
    ExitStatus m_status = ExitStatus::Success;
    bool m_declined = false;
    bool m_writeRunning = false;
    bool m_writeEnded = false;
    int m_transferBytes = 0;
    int m_ticks = 0;
    int m_bytesWritten = 0;
    std::unique_ptr<TransferProgress> m_progress;
    std::unique_ptr<InterruptSignal> m_interrupt;
};
