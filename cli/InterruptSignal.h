#pragma once

#include <QObject>

// Turns Ctrl+C into a Qt signal on the thread that created the object, for as long as
// the object lives; before the first one and after the last one, Ctrl+C ends the program
// as usual. They may nest: the newest living one receives Ctrl+C, and when it goes the
// one before receives it again.
//
// What would otherwise end the program in the middle of a command counts as Ctrl+C too:
// SIGTERM and SIGHUP, and on Windows the console's close, logoff and shutdown events,
// whose handler then holds the process (at most about 4 s, as Windows allows) until the
// last receiver has gone, that is until the command has ended and its journal record is
// written.
class InterruptSignal : public QObject
{
    Q_OBJECT

public:
    explicit InterruptSignal(QObject *parent = nullptr);
    ~InterruptSignal() override;

    // True once Ctrl+C has come while this object lived, even before its signal has been
    // delivered: the handler notes it at once, so a step that must not start after
    // Ctrl+C can ask right before it starts.
    bool raised() const;

signals:
    void interrupted();

private:
    InterruptSignal *m_outer = nullptr;
    unsigned m_countAtStart = 0;
};
