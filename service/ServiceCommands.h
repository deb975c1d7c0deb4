#pragma once

#include "AddressRanges.h"
#include "DeviceImage.h"
#include "JournalRecord.h"
#include "ServiceCommandUser.h"

#include <QLatin1String>
#include <QtGlobal>

class TEEP;

// The commands that reach the analyser, on a device link and for a user who answers, is
// told and sees the progress: the window's "Запись" (write the service calibration) and
// "Стереть" (erase it), and the command line's restore, backup and comparisons. Needs an
// event loop on its thread but no widgets. Binds the link's events to itself when made.
//
// Each command ends with a CommandOutcome given to the user's commandEnded(). One that
// starts a transfer returns once it has started; its end comes through the link's events,
// and a caller that must see it calls waitIdle() next. While a transfer runs, every
// command only asks it to stop.
class ServiceCommands
{
public:
    // Where the commands stand. Only a command that starts a transfer leaves the state
    // changed when it ends; one that ends before puts back the state it found, so that a
    // command run inside another's wait does not change what the other goes on with.
    enum class State {
        Idle,
        Confirming,           // the command asks to go on
        QueryingVersion,      // the thread is blocked in the version query
        Encoding,             // the tables or the backup go into the link's image
        ReadingIdentity,      // a writing command waits for the identity read
        StoppingIdentityRead, // ... and the user has asked it to stop
        IdentityRead,         // the identity read ended well; its command goes on to write
        Writing,              // the service write runs (Write, restore)
        Erasing,              // the erase write runs
        StoppingWrite,        // either write runs and the user has asked it to stop
        Reading,              // a read of areas runs (backup, comparison)
        StoppingRead,         // ... and the user has asked it to stop
        Closing,              // the user is going away: no box, no write; never left
    };

    // What restore does with a backup taken from another analyser.
    enum class OtherAnalyserBackup {
        Refuse,
        // Written all the same, with this analyser's identity merged into the block, as
        // the Write command does.
        TakeThisIdentity,
    };

    ServiceCommands(TEEP &link, ServiceCommandUser &user);

    ServiceCommands(const ServiceCommands &) = delete;
    ServiceCommands &operator=(const ServiceCommands &) = delete;

    // The window's commands. Write asks first, then queries the version (64 or more),
    // encodes the tables, reads the identity and writes the 326 service bytes; Erase
    // queries the version and writes the block full of FF.
    void write();
    void erase();
    // Asks first, then queries the version, reads the identity and writes the backup's
    // service areas; this analyser's identity is never written.
    void restore(const DeviceImage &backup, OtherAnalyserBackup otherAnalyser);
    // The version query alone; version() holds the answer.
    void queryVersion();
    // The version query and a read of the ranges into image(), kept in the journal under
    // command: a backup's areas (BackupFile::Ranges()), or the identity alone
    // (IdentityReadRange()) to learn which analyser this is before a command that goes by it.
    void read(QLatin1String command, const AddressRanges &ranges);
    // A read of what the last write sent (writtenRanges()) into image(), without asking
    // the version again.
    void readBack();

    // No box is shown and no write starts from now on; a running transfer is stopped.
    void close();
    // The user has gone: closes, and a transfer still running ends now, unseen. True when
    // the last command ended after close() without being told, its record then saying so.
    bool endUnseen();
    // Stops the command in progress without starting one, for a front end without a
    // stop button: a running transfer after its byte in progress. A command between two
    // transfers learns of it through the user's stopRequested().
    void stop();
    // Runs the thread's event loop until the link is no longer busy.
    void waitIdle();

    State state() const { return m_state; }
    // The last version the analyser gave; 0 before any or after a failed query.
    quint8 version() const { return m_version; }
    // The link's image: what the last read brought, or what the last write sent.
    const DeviceImage &image() const;
    // The ranges of the last write started, in their order.
    const AddressRanges &writtenRanges() const { return m_written; }
    // What the service journal keeps of the last command, as far as it went: filled as
    // the command goes and complete when the user is told of its end.
    const JournalRecord &record() const { return m_record; }

private:
    // The transfer a command is about, for its outcome: what it sends or reads, in bytes.
    struct Plan
    {
        // The command's name in the journal.
        QString command;
        TransferKind transfer = TransferKind::Write;
        int bytes = 0;
    };

    template<typename Body>
    void runCommand(const Plan &plan, Body &&body);
    void runWrite();
    void runErase();
    void runRestore(const DeviceImage &backup, OtherAnalyserBackup otherAnalyser);
    void runRead(const AddressRanges &ranges);
    void requestStop();
    void chooseAnalyser();
    // The version query: true when it was answered; otherwise the command has ended.
    bool versionAnswered();
    // ... and the version may take the service calibration.
    bool analyserAccepted();
    // The user says yes to the question, and the analyser chosen then is accepted.
    bool confirmedAndAccepted(const QString &question);
    // Reads the identity and waits for it: true when the command goes on to write.
    bool identityReadForWrite();
    void readIdentity();
    void startWrite(State running, TransferKind kind, const AddressRanges &ranges);
    void startTransfer(State running, TransferKind kind, const AddressRanges &ranges);
    // possiblyWritten: the address of a byte whose write was not confirmed, or -1.
    void end(OutcomeKind kind, const QString &message = {}, int bytesDone = 0,
             int possiblyWritten = -1);
    // A write that ended after done of its bytes: the record keeps what it planned and
    // what really went.
    void noteSent(int done);
    // A read ended whole: the journal keeps what it brought.
    void noteRead();
    // A transfer that closing cut short (or that ended once closing had begun).
    void noteEndWhileClosing(bool failed);
    // Every change of state but the one into Closing.
    void moveTo(State next);

    // The link's events.
    void transferStarted(bool isRead);
    void progressTicked();
    void transferCompleted(bool error);

    TEEP &m_link;
    ServiceCommandUser &m_user;
    State m_state = State::Idle;
    Plan m_plan;
    // The transfer running or about to start: what it does, and its ranges.
    TransferKind m_transferKind = TransferKind::Write;
    AddressRanges m_transferRanges;
    // What the version query failed with when it returned 0: its events say which.
    OutcomeKind m_queryFailure = OutcomeKind::UnrecognisedReply;
    quint8 m_version = 0;
    AddressRanges m_written;
    JournalRecord m_record;
    // The record's command ended while closing, and nobody was told.
    bool m_endUntold = false;
};
