#pragma once

#include <QString>

// Asks on standard error, followed by "[y/N]", and reads the answer from standard input:
// true for one of the answers that mean yes.
bool AskOnTerminal(const QString &text);

// True when there is someone to ask: standard input is a terminal.
bool CanAskOnTerminal();
