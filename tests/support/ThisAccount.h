#pragma once

#include <QString>

#include <pwd.h>
#include <unistd.h>

// The account and the computer the tests run as, asked of the system directly: what the
// journal's records are to name.
inline QString thisUserName()
{
    const passwd *account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

inline QString thisComputerName()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}
