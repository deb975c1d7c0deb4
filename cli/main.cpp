#include "CliProgram.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("viron7-cli"));
    return CliProgram::run(QCoreApplication::arguments());
}
