#include "VersionCommand.h"

#include "CliCommandRun.h"
#include "CliSession.h"
#include "ResultOutput.h"

int VersionCommand(CliCommandRun &run)
{
    CliSession session(run.host(), run.target(), false);
    session.user().catchCtrlC();
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.queryVersion(); });
    if (!outcome.ok())
        return run.output().failure(outcome);
    const quint8 version = session.commands().version();
    run.output().result({QString::number(version)}, {{QStringLiteral("version"), version}});
    return exitCode(ExitStatus::Success);
}
