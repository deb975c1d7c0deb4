#pragma once

#include "CliServiceUser.h"
#include "EEP.h"
#include "ServiceCommands.h"

#include <functional>
#include <memory>

class CliCommandHost;

// The service commands on the analyser that the command line names, with the host's user
// (the terminal's or a lane's): one device link for the whole run, so that a read-back
// sees what the write before it sent.
class CliSession
{
public:
    // confirmed: --yes was given.
    CliSession(CliCommandHost &host, const AnalyserChoice &analyser, bool confirmed,
               const CalibrationInput &input = CalibrationInput());

    // Gives one command and waits for its end.
    CommandOutcome run(const std::function<void(ServiceCommands &)> &command);

    ServiceCommands &commands() { return m_commands; }
    CliServiceUser &user() { return *m_user; }

private:
    TEEP m_link;
    const std::unique_ptr<CliServiceUser> m_user;
    ServiceCommands m_commands;
};
