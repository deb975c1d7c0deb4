#pragma once

#include <QStringList>

// viron7-cli from its command line to its exit status, inside a running QCoreApplication.
class CliProgram
{
public:
    static int run(const QStringList &arguments);
};
