// Who the journal says gave a command: the account and the computer, as the system names
// them (on Windows its own calls, which the Windows stage runs under Wine).
#include "AccountNames.h"

#ifndef Q_OS_WIN
#include "ThisAccount.h"

#include <atomic>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <pwd.h>
#endif

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
namespace {
std::atomic<int> accountLookups{0};
}

// The C library's getpwuid, counted: its answer lives in one static buffer, which two
// threads looking up at once would share.
extern "C" passwd *getpwuid(uid_t uid)
{
    static const auto real = reinterpret_cast<passwd *(*)(uid_t)>(dlsym(RTLD_NEXT, "getpwuid"));
    ++accountLookups;
    return real(uid);
}
#endif

namespace {

TEST(AccountNames, NameTheUserAndTheComputer)
{
    const AccountNames names = AccountNames::current();
#ifdef Q_OS_WIN
    EXPECT_FALSE(names.user.isEmpty());
    EXPECT_FALSE(names.computer.isEmpty());
#else
    EXPECT_EQ(names.user, thisUserName());
    EXPECT_EQ(names.computer, thisComputerName());
#endif
}

#ifndef Q_OS_WIN
// A batch's lanes each name the user for their records, at the same time: the account
// database's buffer is read once in the process, so no two threads ever share it.
TEST(AccountNames, AreLookedUpOncePerProcessHoweverManyThreadsAsk)
{
    const int before = accountLookups.load();
    std::vector<std::thread> lanes;
    std::vector<QString> users(8);
    for (size_t i = 0; i < users.size(); ++i)
        lanes.emplace_back([&users, i] {
            for (int n = 0; n < 50; ++n)
                users[i] = AccountNames::current().user;
        });
    for (std::thread &lane : lanes)
        lane.join();
    EXPECT_LE(accountLookups.load() - before, 1);
    for (const QString &user : users)
        EXPECT_EQ(user, thisUserName());
}
#endif

}
