#include "ProgramStyle.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

TEST(ProgramStyle, IsWindowsVistaOnEveryWindowsAndThePlatformsOwnElsewhere)
{
    const QString before = QApplication::style()->name();
    UseProgramStyle();
    const QString chosen = QApplication::style()->name();
    QApplication::setStyle(before);
#ifdef Q_OS_WIN
    // The plugin that holds it comes with the program; without it Qt would keep its own pick.
    EXPECT_EQ(chosen, QStringLiteral("windowsvista"));
#else
    EXPECT_EQ(chosen, before);
#endif
}
