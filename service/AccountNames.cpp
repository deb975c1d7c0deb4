#include "AccountNames.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>

#include <iterator>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN

QString userName()
{
    wchar_t name[256 + 1];
    DWORD size = DWORD(std::size(name));
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size - 1));
    return qEnvironmentVariable("USERNAME");
}

QString computerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = DWORD(std::size(name));
    if (GetComputerNameW(name, &size))
        return QString::fromWCharArray(name, int(size));
    return qEnvironmentVariable("COMPUTERNAME");
}

#else

// The account the program runs as, which is what the records are about; the login name
// only when the account database does not know it.
QString userName()
{
    if (const passwd *account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
    if (const char *login = getlogin())
        return QString::fromLocal8Bit(login);
    return {};
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

#endif

}

AccountNames AccountNames::current()
{
    // Once per process: getpwuid and getlogin answer in static buffers that a batch's
    // lanes, asking at once, would share; the first caller's lookup serves them all.
    static const AccountNames names{userName(), computerName()};
    return names;
}
