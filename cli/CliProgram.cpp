#include "CliProgram.h"

#include "CliCommands.h"
#include "UserTexts.h"
#include "CommandLine.h"
#include "ResultOutput.h"

#include <QLocale>

#include <exception>

int CliProgram::run(const QStringList &arguments)
{
    CommandLine commandLine;
    const CommandLine::Outcome parsed =
        commandLine.parse(arguments, QLocale::system().decimalPoint());
    ResultOutput output(commandLine.json());
    if (parsed == CommandLine::Outcome::Help) {
        output.result({commandLine.text().trimmed()},
                      {{QStringLiteral("help"), commandLine.text()}});
        return exitCode(ExitStatus::Success);
    }
    if (parsed == CommandLine::Outcome::Version) {
        output.result({commandLine.text()}, {{QStringLiteral("version"), commandLine.text()}});
        return exitCode(ExitStatus::Success);
    }
    if (parsed == CommandLine::Outcome::Error)
        return output.failure({ExitStatus::Usage, commandLine.text()});
    try {
        return CliCommands(commandLine.request(), output).run();
    } catch (const std::exception &error) {
        return output.failure(
            {ExitStatus::Unexpected, UserTexts::cliUnexpected().arg(UserTexts::messageFor(error))});
    }
}
