#include "CliSession.h"

CliSession::CliSession(const AnalyserChoice &analyser, bool confirmed, LaneControl *lane,
                       const CalibrationInput &input)
    : m_user(analyser, input, confirmed, lane)
    , m_commands(m_link, m_user)
{
    m_user.attach(m_commands);
}

CommandOutcome CliSession::run(const std::function<void(ServiceCommands &)> &command)
{
    command(m_commands);
    m_commands.waitIdle();
    return m_user.outcome();
}
