#pragma once

#include <QString>

// Who gave a command and where: the user account's name and the computer's name, as the
// system gives them. Empty where the system does not tell.
struct AccountNames
{
    QString user;
    QString computer;

    // Looked up once in the process, safe to ask from any thread.
    static AccountNames current();
};
