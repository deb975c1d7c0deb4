// Who the journal says gave a command: the account and the computer, as the system names
// them (on Windows its own calls, which the Windows stage runs under Wine).
#include "AccountNames.h"

#ifndef Q_OS_WIN
#include "ThisAccount.h"
#endif

#include <gtest/gtest.h>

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

}
