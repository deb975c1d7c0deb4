/*
 * Ties one command to one analyser and passes itself to the command's handler, whose return value
 * is the exit status.
 */
#include "CliCommandRun.h"

#include "AnalyserFileName.h"
#include "CliCommandRecord.h"
#include "CliRequest.h"
#include "TableFolder.h"

CliCommandRun::CliCommandRun(const CliCommandRecord &command, const CliRequest &request,
                             const AnalyserChoice &target, ResultOutput &output,
                             CliCommandHost &host)
    : m_command(command)
    , m_request(request)
    , m_target(target)
    , m_output(output)
    , m_host(host)
    , m_journal(output)
{
}

int CliCommandRun::run()
{
    // The record must have a handler, as it is called untested.
    return m_command.handler()(*this);
}

QString CliCommandRun::analyserFile(const QString &pattern) const
{
    return AnalyserFileName::forAnalyser(pattern, m_target.port, m_target.deviceNumber);
}

CommandOutcome CliCommandRun::readTables(CalibrationInput &input) const
{
    // A copy of the batch's one reading; the folder is not looked at again, whatever was saved
    // there since.
    if (m_request.tablesRead) {
        input = *m_request.tablesRead;
        return {};
    }
    return ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, input);
}
