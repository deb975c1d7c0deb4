#include "CliServiceUser.h"

#include "InterruptSignal.h"
#include "LaneControl.h"
#include "ProgressTicks.h"
#include "ServiceCommands.h"
#include "TerminalQuestion.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <algorithm>

CliServiceUser::CliServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input,
                               bool confirmed, LaneControl *lane)
    : m_analyser(analyser)
    , m_input(input)
    , m_confirmed(confirmed)
    , m_lane(lane)
    // A command that never said how it ended did not end well.
    , m_outcome{OutcomeKind::Unexpected, UserTexts::unexpectedError()}
{
    if (m_lane)
        m_laneStop = QObject::connect(m_lane, &LaneControl::stopAsked, [this] { interrupt(); });
}

CliServiceUser::~CliServiceUser()
{
    QObject::disconnect(m_laneStop);
}

void CliServiceUser::attach(ServiceCommands &commands)
{
    m_commands = &commands;
}

void CliServiceUser::catchCtrlC()
{
    // A batch has caught Ctrl+C for all its lanes before it started.
    if (m_lane || m_interrupt)
        return;
    m_interrupt = std::make_unique<InterruptSignal>();
    QObject::connect(m_interrupt.get(), &InterruptSignal::interrupted, [this] { interrupt(); });
}

bool CliServiceUser::confirm(const QString &text)
{
    if (!m_confirmed && !AskOnTerminal(text))
        return false;
    // While the question waits for its answer, Ctrl+C still ends the program as usual.
    catchCtrlC();
    return true;
}

bool CliServiceUser::stopRequested()
{
    return interruptRaised();
}

bool CliServiceUser::interruptRaised() const
{
    if (m_lane)
        return m_lane->stopRaised();
    return m_interrupt && m_interrupt->raised();
}

void CliServiceUser::commandEnded(const CommandOutcome &outcome)
{
    m_outcome = outcome;
}

void CliServiceUser::showProgress(TransferKind, int bytes)
{
    m_transferBytes = bytes;
    m_ticks = 0;
    if (!m_lane)
        m_progress = std::make_unique<TransferProgress>(bytes);
    progressAt(0);
}

void CliServiceUser::stepProgress()
{
    ++m_ticks;
    // The link ticks after every step-th byte.
    progressAt(std::min(m_ticks * ProgressTicks(quint16(m_transferBytes)).bytesPerTick(),
                        m_transferBytes));
}

void CliServiceUser::progressAt(int done)
{
    if (m_lane)
        emit m_lane->progressed(done, m_transferBytes);
    else if (m_progress && done > 0)
        m_progress->bytesDone(done);
}

void CliServiceUser::hideProgress()
{
    m_progress.reset();
}

void CliServiceUser::interrupt()
{
    // Between transfers there is nothing to stop: the next one asks stopRequested().
    if (m_commands)
        m_commands->stop();
}

CommandOutcome CliServiceUser::outcome() const
{
    CommandOutcome outcome = m_outcome;
    if (interruptRaised() && !outcome.ok())
        outcome.kind = OutcomeKind::Stopped;
    return outcome;
}
