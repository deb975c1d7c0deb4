#include "TerminalQuestion.h"

#include "CliTexts.h"
#include "ConsoleText.h"
#include "TransferProgress.h"

#include <cstdio>

bool AskOnTerminal(const QString &text)
{
    WriteText(stderr, text + CliTexts::confirmationPrompt());
    const std::optional<QString> answer = ReadTextLine(stdin);
    if (!answer) {
        WriteText(stderr, QStringLiteral("\n"));
        return false;
    }
    return CliTexts::confirmingAnswers().contains(answer->trimmed().toLower());
}

bool CanAskOnTerminal()
{
    return TransferProgress::isTerminal(stdin);
}
