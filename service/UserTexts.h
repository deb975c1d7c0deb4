#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

class ComPortError;
struct BackupFileError;
struct CommandOutcome;
struct DecodeWarning;
struct SerialPortDescription;
struct TableFileGroupError;
struct TableFileReading;
struct TableFileSaveError;

// Every text that the program shows its user, in one place, besides the captions of the
// window's layout (Unit1.ui), the parameter names (ParameterCatalogue) and the display
// template's two entries, which are also what the table files hold (TableEncoders.h).
// Their words are in UserTexts.cpp, so that rewording one compiles that file alone.
namespace UserTexts {

// The system's words for a failure (what Qt's errorString() gives), in Russian where the
// system said them in English: the usual file and device errors. Any other text is kept.
QString systemReason(const QString &reason);

// An error that nothing else reports.
QString unexpectedError();

// Titles of the two kinds of box.
QString confirmTitle();
QString errorTitle();

// Captions of the write command's button.
QString writeCaption();
QString stopCaption();

// Headings of the parameter tables.
QString nameHeading();
QString valueHeading();

// Asked before the Write command talks to the analyser; lines end in a bare line feed.
QString writeConfirmation();

// Asked by viron7-cli before the Erase command, which the window runs without asking.
QString eraseConfirmation();
// viron7-cli's question after a confirmation text, and the answers that mean yes.
QString confirmationPrompt();
QStringList confirmingAnswers();
// viron7-cli: a command that changes the analyser cannot ask and was not told to go on.
QString noTerminalToConfirm();
QString declined();
// viron7-cli: Ctrl+C stopped a write after the byte in progress.
QString writeInterrupted(int written, int total);
// viron7-cli: the answer to the version query did not repeat its header.
QString unrecognisedReply();

// viron7-cli's help for the commands that change the analyser.
QString cliWriteDescription();
QString cliEraseDescription();
QString cliTablesOption();

// viron7-cli's verify: a differing byte (address in decimal, bytes in hex), how many
// differ, and the month and year a Write stamped into the constants.
QString byteDifference(int address, quint8 analyser, quint8 expected);
QString bytesDiffer(int count);
QString calibrationDate(int month, int year);
QString cliVerifyDescription();
// verify: the backup is another analyser's (the identities as stored); its bytes are
// listed all the same.
QString verifyOtherAnalyser(const QByteArray &target, const QByteArray &backedUp);
QString cliVerifyAfterOption();
QString cliNoVerifySource();

// viron7-cli's restore.
QString restoreConfirmation();
// restore refuses it.
QString otherAnalyser(const QByteArray &target, const QByteArray &backedUp);
QString cliRestoreDescription();
QString cliOtherAnalyserOption();

// What the commands report.
QString versionMismatch();
QString portError();
QString noAnswer();
QString readError();
QString writeError();
// viron7-cli: a write failed part-way; the bytes written before stay written.
// possiblyWritten: the address of the byte whose write the analyser did not confirm, or -1.
QString writeFailedAfter(int written, int total, int possiblyWritten);
// The Write command refuses tables whose files could not be read at start-up.
QString writeRefusedForUnreadFiles(const QStringList &paths);
QString badValue(const QString &rowName);

// Start-up: the serial ports could not be listed.
QString portListFailed(const QString &why);
// The port chooser: the chosen port is gone; no port at all.
QString absentPort(const QString &name);
QString noSerialPorts();
// What the system says of a port, a part a line: description, maker, serial number, USB
// vendor and product ids (hex, as the system shows them); nothing it does not know.
QStringList portDetails(const SerialPortDescription &port);
// An FTDI adapter whose latency timer slows a Write: the latency, what a Write then takes
// against the wire's time (seconds), and where to change it.
QString adapterLatency(int latencyMs, double writeSeconds, double wireSeconds);
// ... for this port, where its adapter's latency is above what to set; empty otherwise.
QString slowAdapterLatency(const SerialPortDescription &port);

// The table files; path as the user knows it, why from the system or below.
QString fileMessage(const QString &what, const QString &path, const QString &why);
QString cannotOpenFile(const QString &path, const QString &why);
QString cannotReadFile(const QString &path, const QString &why);
QString cannotWriteFile(const QString &path, const QString &why);
QString fileNotSaved(const QString &path, const QString &why);
// Why a table file was not read or not saved.
QString folderInPlaceOfFile();
QString notARegularFile();
QString readOnlyFile();
QString danglingLink();
QString fileUnreadAtStartUp();
// Closes the start-up box about unread files where "Сохранить" is offered.
QString unreadFilesNotOverwritten();
QString unwritableValue(int row, const QString &rowName, const QString &why);
QString valueHoldsLineFeed();
QString valueHoldsCharacterOutsideCodePage(const QString &character);

// viron7-cli: its messages, help and progress. Where the failure is the window's, so is
// the text (portError() and the others above).
QString readInterrupted(int done, int total);
// backup: what a stopped read leaves, "stopped" the read's message.
QString cliNoFileWritten(const QString &stopped);
// path as the user gave it, why the system's reason.
QString fileNotWritten(const QString &path, const QString &why);
QString fileNotRead(const QString &path, const QString &why);
QString folderNotMade(const QString &folder);
// The service journal could not take a command's record; the command itself is not
// changed by it. why: the system's reason.
QString journalNotWritten(const QString &path, const QString &why);

// viron7-cli's journal: its help, its table and its CSV file.
QString cliJournalDescription();
QString cliJournalDeviceOption();
QString cliJournalPortOption();
QString cliJournalUserOption();
QString cliJournalComputerOption();
QString cliUserValue();
QString cliJournalIdentityOption();
QString cliJournalSinceOption();
QString cliJournalCsvOption();
QString cliHexValue();
QString cliDateValue();
QString cliBadIdentity();
QString cliBadSince();
QString cliJsonAndCsv();
QString cliCsvFileExists(const QString &path);
// The journal's word for a command the closing of the window cut short; nobody saw it.
QString closedDuringCommand();
// The lines of the journal that a crash or a full disk cut short, left out.
QString journalDamagedLines(int count);
QString journalNoRecords(const QString &path);
// The headings of the journal's columns in its table and its CSV file.
QString journalColumnTime();
QString journalColumnOffset();
QString journalColumnUtcTime();
QString journalColumnProgram();
QString journalColumnProgramVersion();
QString journalColumnUser();
QString journalColumnComputer();
QString journalColumnCommand();
QString journalColumnPort();
QString journalColumnDevice();
QString journalColumnVersion();
QString journalColumnAnalyserVersion();
QString journalColumnIdentity();
QString journalColumnFiles();
QString journalColumnOutput();
QString journalColumnTransfer();
QString journalColumnBytes();
QString journalColumnSha256();
QString journalColumnOutcome();
QString journalColumnSaid();
QString journalColumnBytesDone();
QString journalColumnBytesTotal();
QString journalColumnDifferences();
QString journalColumnPlannedBytes();
QString journalColumnPlannedSha256();
QString journalColumnPossiblyWritten();
QString journalDone();
QString journalNotDone();
QString journalMatch();
QString journalNoFile();
QString journalTableEdited();
QString journalSent();
QString journalRead();

// write, verify: "%1" the folder given with --tables.
QString cliNoTablesFolder(const QString &folder);
QString cliTablesPathNotFolder(const QString &path);
// backup: the file is there already; nothing has been read yet.
// backup, journal --csv: what is at the file's place cannot be replaced; why as
// folderInPlaceOfFile() and the others. Nothing has been read yet.
QString cliFileNotReplaceable(const QString &path, const QString &why);
QString cliFileIsJournal(const QString &path);
// decode --force: table files that are no files to replace, each "name: why".
QString cliTableFilesNotReplaceable(const QString &folder, const QStringList &files);
// A backup is an Intel HEX file of about a kilobyte; a file far larger is not read whole.
QString backupTooLarge(int limitMiB);
QString cliBackupFileExists(const QString &path);
QString cliNoFolderForFile(const QString &folder);
QString cliFolderNotWritable(const QString &folder, const QString &why);
// decode: the table files that are there already; nothing has been written.
QString cliTableFilesExist(const QString &folder, const QStringList &names);
QString cliTableFilesNotWrittenInterrupted();
QString cliForceOption();
// why: the reader's message.
QString notABackup(const QString &path, const QString &why);
QString unexpectedErrorWith(const QString &why);

// Command line.
QString cliProgramDescription();
// Each command's line in the program's help, after its name.
QString cliPortsSummary();
QString cliVersionSummary();
QString cliBackupSummary();
QString cliDecodeSummary();
QString cliWriteSummary();
QString cliEraseSummary();
QString cliVerifySummary();
QString cliRestoreSummary();
QString cliJournalSummary();
QString cliHelpOption();
QString cliVersionOption();
// What --version prints: the program's name, the product's version and, for a build from
// a git checkout, its commit.
QString programVersion(const QString &program);
QString cliCommandArgument();
QString cliPortOption();
QString cliPortValue();
QString cliDeviceOption();
QString cliDeviceValue();
QString cliJsonOption();
QString cliYesOption();
QString cliBackupFile();
QString cliOutputFolderOption();
QString cliFileValue();
// How the help shows a file that may be left out.
QString cliOptionalFileSyntax();
QString cliFolderValue();
QString cliSeparatorOption();
QString cliSeparatorValue();

QString cliPortsDescription();
QString cliVersionDescription();
QString cliBackupDescription();
QString cliDecodeDescription();

QString cliNoCommand();
QString cliUnknownCommand(const QString &command);
QString cliBadDevice();
QString cliBadDeviceList();
QString cliRepeatedDevice(int device);
QString cliRepeatedPort(const QString &port);
QString cliEmptyPortName();
// An option that does nothing without another: refused rather than ignored.
QString cliOptionOnlyWith(const QString &option, const QString &needed);
QString cliEmptyTablesFolder();
// verify's --tables, which has no default; decode's FILE, whose name is taken as it is.
QString cliTablesToCompareOption();
QString cliBackupFileAsIs();
QString cliOneAnalyserOnly(const QString &command);
// A batch's backup files would fall on one another: name is one that two analysers get.
QString cliPatternNotDistinct(const QString &pattern, const QString &name);
// ... known only once the identities are read: this analyser's backup is not made.
QString cliBatchFileTaken(const QString &path);
QString cliIdentityInFolder(const QString &pattern);
QString cliNoPort();
QString cliNoOutputFile();
QString cliNoOutputFolder();
QString cliNoBackupFile();
QString cliExtraArguments(const QStringList &arguments);
QString cliBadSeparator();

// Progress on a terminal.
QString cliProgress(int done, int total, const QString &secondsLeft);

// A batch: several analysers at once, on several ports or device numbers.
// The one question before a batch that changes the analysers: which ones, then the
// command's own question.
QString cliBatchConfirmation(const QString &question, int analysers, const QStringList &ports,
                             const QString &devices);
QString cliBatchProgressWaiting();
// A port's line: the analyser it is at (ordinal of count on that port) and its progress.
QString cliBatchAnalyserOnPort(const QString &port, int device, int ordinal, int count);
QString cliBatchPortDone();
QString cliBatchNotStarted();
QString cliBatchSucceeded();
QString cliBatchHeading();
// An analyser's message on standard error, said of which analyser.
QString cliBatchAnalyserMessage(const QString &port, int device, const QString &message);
// Standard output refused a result (why: the system's words); the command goes on.
QString cliOutputLost(const QString &why);
QString cliBatchTotals(int succeeded, int analysers);
// The exchanges took far longer than the wire at 9600 baud needs (the mean of one and its
// wire time, in milliseconds): the likely cause, a USB adapter's latency, and what to do.
QString cliSlowLine(double meanMs, double wireMs);

// A serial-port library error during the version query: the port as chosen, what failed
// and the library's own words.
QString versionQueryPortError(const QString &port, const ComPortError &error);

// Why a table file was not read whole, path as the user knows it.
QString tableFileNotRead(const QString &path, const TableFileReading &reading);
// Why a table file was not saved, with the system's words where it gave any.
QString tableFileSaveError(const TableFileSaveError &error);
// Why the three table files of a decode were not put in their folder.
QString tableFileGroupError(const TableFileGroupError &error);

// Why a file is no backup: the line and its fault, or the first byte it leaves out.
QString backupFileError(const BackupFileError &error);
// What decode tells about tables a Write would not give back byte for byte.
QString decodeWarning(const DecodeWarning &warning);

// How viron7-cli and the service journal word a command's end: with the bytes a stopped
// or failed transfer got through, and where the window shows nothing.
QString commandLineMessage(const CommandOutcome &outcome);

// The message for an exception caught at a command's or a handler's entry, where the
// catcher knows nothing more about it.
QString messageFor(const std::exception &error);

}
