#pragma once

#include "ExitStatus.h"

#include <QString>

// How a step of a command ended: the exit status, and the message for the user when it
// failed.
struct CommandOutcome
{
    ExitStatus status = ExitStatus::Success;
    QString message;

    bool ok() const { return status == ExitStatus::Success; }
};
