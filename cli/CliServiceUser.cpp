#include "CliServiceUser.h"

#include "InterruptSignal.h"
#include "ProgressTicks.h"
#include "ServiceCommands.h"
#include "TerminalQuestion.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <algorithm>

CliServiceUser::CliServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input,
                               bool confirmed)
    : m_analyser(analyser)
    , m_input(input)
    , m_confirmed(confirmed)
    // A command that never said how it ended did not end well.
    , m_outcome{OutcomeKind::Unexpected, UserTexts::unexpectedError()}
{
}

CliServiceUser::~CliServiceUser() = default;

void CliServiceUser::attach(ServiceCommands &commands)
{
    m_commands = &commands;
}

void CliServiceUser::catchCtrlC()
{
    if (m_interrupt)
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
    m_progress = std::make_unique<TransferProgress>(bytes);
}

void CliServiceUser::stepProgress()
{
    ++m_ticks;
    // The link ticks after every step-th byte.
    if (m_progress)
        m_progress->bytesDone(
            std::min(m_ticks * ProgressTicks(quint16(m_transferBytes)).bytesPerTick(),
                     m_transferBytes));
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
    if (m_interrupt && m_interrupt->raised() && !outcome.ok())
        outcome.kind = OutcomeKind::Stopped;
    return outcome;
}
