#pragma once

#include "AnalyserResult.h"
#include "CliRequest.h"

#include <QList>

#include <optional>

class CliCommandRecord;
class ResultOutput;

// A command on several analysers at once: one question for them all, a lane per port
// running side by side (the device numbers of a port in turn), their progress, and a
// report of each analyser as it ends and of them all at the end. Ctrl+C stops every lane
// after its byte in progress. Runs on the program's main thread.
class BatchRun
{
public:
    BatchRun(const CliRequest &request, const CliCommandRecord &command, ResultOutput &output);

    // Returns the program's exit status: 0 when every analyser's command ended well.
    int run();

private:
    // The exit status of what stops the batch before any analyser is reached, if anything
    // does: tables that cannot be read or encoded, a question answered no.
    std::optional<int> refusal();

    // The request the lanes take: the tables read once go with it.
    CliRequest m_request;
    const CliCommandRecord &m_command;
    ResultOutput &m_output;
};
