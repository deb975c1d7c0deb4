#include "TerminalQuestion.h"

#include "ConsoleText.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <cstdio>

bool AskOnTerminal(const QString &text)
{
    WriteText(stderr, text + UserTexts::confirmationPrompt());
    const std::optional<QString> answer = ReadTextLine(stdin);
    if (!answer) {
        WriteText(stderr, QStringLiteral("\n"));
        return false;
    }
    return UserTexts::confirmingAnswers().contains(answer->trimmed().toLower());
}

bool CanAskOnTerminal()
{
    return TransferProgress::isTerminal(stdin);
}
