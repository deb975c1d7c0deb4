#include "ProgramStyle.h"

#include <QApplication>

void UseProgramStyle()
{
#ifdef Q_OS_WIN
    QApplication::setStyle(QStringLiteral("windowsvista"));
#endif
}
