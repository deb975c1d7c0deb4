#pragma once

#include <QString>

// The analyser's end of a pseudo-terminal in raw mode. The other end (the slave, a
// /dev/pts/N path) is what the tool opens as its serial port. A second descriptor on the
// slave stays open here, so the line does not hang up each time the tool closes its port.
class PseudoTerminal
{
public:
    // Throws std::runtime_error when no pseudo-terminal can be had.
    PseudoTerminal();
    ~PseudoTerminal();

    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Non-blocking.
    int masterFd() const { return m_master; }
    int slaveFd() const { return m_slave; }
    QString slavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

// Points `link` at `target`, replacing whatever link is there in one step.
void replaceSymlink(const QString &target, const QString &link);
