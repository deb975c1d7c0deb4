#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;
struct CliRequest;

// One option of viron7-cli: its names and help, and how its value goes into the request.
struct CliOption
{
    // Reads what the parser found for the option into the request, also when it was not
    // given (its default then); says what is wrong with it, or nothing.
    using Reader = QString (*)(const QCommandLineParser &parser, const QCommandLineOption &option,
                               CliRequest &request);

    QCommandLineOption option;
    Reader read;
};
