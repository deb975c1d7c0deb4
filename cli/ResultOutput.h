#pragma once

#include "CommandOutcome.h"
#include "ExitStatus.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>

// Where viron7-cli's results and messages go: results to standard output, as lines of
// text or, with --json, as one JSON object each; messages to standard error. A failure
// also gives a JSON object with --json, so a script reads every outcome from one place.
// Standard output that goes away (a pipe whose reader has ended) is said once on standard
// error and changes nothing else.
class ResultOutput
{
public:
    explicit ResultOutput(bool json, std::FILE *out = stdout, std::FILE *err = stderr);
    virtual ~ResultOutput() = default;

    // lines for a person, object for a script.
    virtual void result(const QStringList &lines, const QJsonObject &object);
    // A note that does not change the outcome, on standard error.
    virtual void warning(const QString &text);
    // The failure's message; returns its exit status.
    virtual int failure(ExitStatus status, const QString &message);
    // A command's end that was not Done, in the command line's words.
    int failure(const CommandOutcome &outcome);

private:
    void write(std::FILE *stream, const QString &text);

    bool m_json;
    // Standard output refused a result (its reader has gone): the command goes on, as the
    // analysers must not be left half-written for it, and results go nowhere from then on.
    bool m_outputLost = false;
    std::FILE *m_out;
    std::FILE *m_err;
};
