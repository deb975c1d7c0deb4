#include "CliServiceUser.h"

#include "EEP.h"
#include "InterruptSignal.h"
#include "MemoryMap.h"
#include "ProgressTicks.h"
#include "TerminalQuestion.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <algorithm>

CliServiceUser::CliServiceUser(const AnalyserChoice &analyser, const CalibrationInput &input,
                               bool confirmed, int writeBytes)
    : m_analyser(analyser)
    , m_input(input)
    , m_confirmed(confirmed)
    , m_writeBytes(writeBytes)
{
}

CliServiceUser::~CliServiceUser() = default;

void CliServiceUser::attach(ServiceCommands &commands, const TEEP &link)
{
    m_commands = &commands;
    m_link = &link;
}

bool CliServiceUser::confirm(const QString &text)
{
    if (!m_confirmed && !AskOnTerminal(text)) {
        m_declined = true;
        return false;
    }
    // While the question waits for its answer, Ctrl+C still ends the program as usual.
    if (!m_interrupt) {
        m_interrupt = std::make_unique<InterruptSignal>();
        QObject::connect(m_interrupt.get(), &InterruptSignal::interrupted, [this] { interrupt(); });
    }
    return true;
}

bool CliServiceUser::stopRequested()
{
    return m_interrupt && m_interrupt->raised();
}

void CliServiceUser::showError(const QString &text)
{
    if (m_errors.isEmpty())
        m_status = statusOf(text);
    m_errors.append(text);
}

ExitStatus CliServiceUser::statusOf(const QString &text) const
{
    if (text == UserTexts::portError())
        return ExitStatus::PortNotOpened;
    if (text == UserTexts::noAnswer())
        return ExitStatus::NoAnswer;
    if (text == UserTexts::versionMismatch())
        return ExitStatus::VersionMismatch;
    if (text == UserTexts::readError())
        return ExitStatus::ReadFailed;
    if (text == UserTexts::writeError())
        return ExitStatus::WriteFailed;
    const ServiceCommands::State state =
        m_commands ? m_commands->state() : ServiceCommands::State::Idle;
    if (state == ServiceCommands::State::Encoding)
        return ExitStatus::BadTableValue;
    if (state == ServiceCommands::State::QueryingVersion)
        return ExitStatus::PortLibraryError;
    return ExitStatus::Unexpected;
}

void CliServiceUser::showProgress(const ProgressColor &)
{
    using State = ServiceCommands::State;
    const State state = m_commands ? m_commands->state() : State::Idle;
    m_writeRunning = state == State::Writing || state == State::Erasing;
    m_transferBytes = m_writeRunning ? m_writeBytes : IdentityAreaSize;
    m_ticks = 0;
    m_progress = std::make_unique<TransferProgress>(m_transferBytes);
}

void CliServiceUser::stepProgress()
{
    ++m_ticks;
    if (m_progress)
        m_progress->bytesDone(
            std::min(m_ticks * ProgressTicks(quint16(m_transferBytes)).bytesPerTick(),
                     m_transferBytes));
}

void CliServiceUser::hideProgress()
{
    m_progress.reset();
    if (m_writeRunning) {
        m_writeEnded = true;
        // The link's own count, set by the time its completion event hides the progress.
        m_bytesWritten = m_link ? m_link->BytesDone() : 0;
    }
    m_writeRunning = false;
}

void CliServiceUser::interrupt()
{
    // Between transfers there is nothing to stop: the next one asks stopRequested().
    if (m_commands)
        m_commands->stop();
}

CommandOutcome CliServiceUser::outcome() const
{
    if (m_declined)
        return {ExitStatus::Declined, UserTexts::declined()};
    const bool written = m_writeEnded && m_errors.isEmpty();
    if (m_interrupt && m_interrupt->raised() && !written)
        return {ExitStatus::Interrupted, UserTexts::writeInterrupted(m_bytesWritten, m_writeBytes)};
    // A half-written analyser: say how far the write went, as after Ctrl+C.
    if (m_status == ExitStatus::WriteFailed)
        return {m_status, UserTexts::writeFailedAfter(m_bytesWritten, m_writeBytes)};
    if (!m_errors.isEmpty())
        return {m_status, m_errors.join(QLatin1Char('\n'))};
    if (!m_writeEnded)
        return {ExitStatus::UnrecognisedReply, UserTexts::unrecognisedReply()};
    return {};
}
