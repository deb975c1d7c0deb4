#include "TerminalQuestion.h"

#include "TransferProgress.h"
#include "UserTexts.h"

#include <cstdio>

namespace {

void say(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}

bool AskOnTerminal(const QString &text)
{
    say(text + UserTexts::confirmationPrompt());
    char answer[256] = {};
    if (!std::fgets(answer, sizeof answer, stdin)) {
        say(QStringLiteral("\n"));
        return false;
    }
    return UserTexts::confirmingAnswers().contains(
        QString::fromLocal8Bit(answer).trimmed().toLower());
}

bool CanAskOnTerminal()
{
    return TransferProgress::isTerminal(stdin);
}
