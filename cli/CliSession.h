#pragma once

#include "CliServiceUser.h"
#include "EEP.h"
#include "ServiceCommands.h"

#include <functional>

// The service commands on the analyser that the command line names, with the terminal as
// their user: one device link for the whole run, so that a read-back sees what the write
// before it sent.
class CliSession
{
public:
    // lane: the batch's control of this analyser's lane, or none for the terminal.
    CliSession(const AnalyserChoice &analyser, bool confirmed, LaneControl *lane,
               const CalibrationInput &input = CalibrationInput());

    // Gives one command and waits for its end.
    CommandOutcome run(const std::function<void(ServiceCommands &)> &command);

    ServiceCommands &commands() { return m_commands; }
    CliServiceUser &user() { return m_user; }

private:
    TEEP m_link;
    CliServiceUser m_user;
    ServiceCommands m_commands;
};
