#pragma once

#include "DeviceImage.h"
#include "ServiceCommandUser.h"

#include <QtGlobal>

class TEEP;
struct EncodeResult;

// The two commands that reach the analyser, "Запись" (write the service calibration) and
// "Стереть" (erase it), on a device link and for a user who answers, is told and sees
// the progress. Needs an event loop on its thread but no widgets. Binds the link's events
// to itself when made; a front end that routes them through handlers of its own calls the
// handlers below.
class ServiceCommands
{
public:
    // Where the commands stand. Only a command that starts a transfer leaves the state
    // changed when it ends; one that ends before puts back the state it found, so that a
    // command run inside another's wait does not change what the other goes on with.
    enum class State {
        Idle,
        Confirming,           // the Write command asks to go on
        QueryingVersion,      // the thread is blocked in the version query
        Encoding,             // the tables go into the link's image
        ReadingIdentity,      // the Write command waits for the identity read
        StoppingIdentityRead, // ... and the user has asked it to stop
        IdentityRead,         // the identity read ended well; its command goes on to write
        Writing,              // the service write runs
        Erasing,              // the erase write runs
        StoppingWrite,        // either write runs and the user has asked it to stop
        Closing,              // the user is going away: no box, no write; never left
    };

    ServiceCommands(TEEP &link, ServiceCommandUser &user);

    ServiceCommands(const ServiceCommands &) = delete;
    ServiceCommands &operator=(const ServiceCommands &) = delete;

    // The commands. While a transfer runs, each only asks it to stop. Both return once
    // their write has started; its end comes through the link's events, and a caller
    // that must see it calls waitIdle() next.
    void write();
    void erase();
    // No box is shown and no write starts from now on; a running transfer is stopped.
    void close();
    // Stops the command in progress without starting one, for a front end without a
    // stop button: a running transfer after its byte in progress. A Write whose identity
    // read has ended learns of it through the user's stopRequested().
    void stop();

    State state() const { return m_state; }

    // The link's events.
    void transferStarted(bool isRead);
    void progressTicked();
    void transferCompleted(bool error);
    void portFailed();
    void analyserSilent();

    // The steps of the commands, for front ends that keep them by name.
    // Runs the thread's event loop until the link is no longer busy.
    void waitIdle();
    // Starts the read of the analyser's identity bytes; returns at once.
    void readIdentity();
    // The tables into the link's image; a bad value is shown by its row's name.
    bool encodeCoefficients(quint16 mode, const CalibrationInput &input);
    bool encodeConstants(const CalibrationInput &input);
    void encodeDisplayMask(quint16 mode, const CalibrationInput &input);
    // Fills the calibration block with FF and starts writing it.
    void eraseBlock(quint16 mode);
    void mergeIdentity(quint16 mode);

private:
    template<typename Body>
    void runCommand(Body &&body);
    void runWrite();
    void runErase();
    void requestStop();
    void chooseAnalyser();
    // The version query shared by both commands: true when the analyser may be written.
    bool analyserAccepted();
    bool reportEncoding(const EncodeResult &result, const ParameterValues &table);
    void startTransfer(State running, const RangeWords &words);
    // Every change of state but the one into Closing.
    void moveTo(State next);

    TEEP &m_link;
    ServiceCommandUser &m_user;
    State m_state = State::Idle;
};
