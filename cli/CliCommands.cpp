/*
 * Carries out the commands for one analyser, and those that need none: listing ports, decoding a
 * backup and searching the journal. A command that reaches the analyser opens a CliSession, runs
 * service commands in it and takes the image and the journal record from it. Write, erase and
 * restore end in writeEnded(), which can read the memory back and then shares reportCheck() with
 * verify(). addToJournal() must come before withExchanges(), which takes its timing from the
 * record journaled last.
 */
#include "CliCommands.h"

#include "AnalyserFileName.h"
#include "BackupFile.h"
#include "BackupReading.h"
#include "CalibrationCheck.h"
#include "CalibrationEncoding.h"
#include "CliCommandHost.h"
#include "CliCommandRecord.h"
#include "CliSession.h"
#include "CliTexts.h"
#include "CommandNames.h"
#include "DecodedTableFiles.h"
#include "InterruptSignal.h"
#include "JournalListing.h"
#include "MemoryMap.h"
#include "OutputFile.h"
#include "SerialPortDescription.h"
#include "SerialPortList.h"
#include "TableDecoder.h"
#include "TableFileFormat.h"
#include "TableFolder.h"
#include "UserTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryFile>

#include <atomic>
#include <memory>

namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The folder a backup is to go to, checked before the analyser is read: a folder that
// takes no file would throw away a read of several seconds.
OutputFile::Problem backupFolderProblem(const QString &path)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    if (!folder.exists())
        return {ExitStatus::FileFailed,
                CliTexts::cliNoFolderForFile(shownPath(folder.absolutePath()))};
    // Creating a file is the test itself; the probe is removed again when it goes out of scope.
    QTemporaryFile probe(folder.filePath(QStringLiteral(".viron7-probe-XXXXXX")));
    if (!probe.open())
        return {ExitStatus::FileFailed,
                CliTexts::cliFolderNotWritable(shownPath(folder.absolutePath()),
                                               probe.errorString())};
    return {};
}

// Exchanges that took this many times their wire time are said to be slow.
constexpr double SlowLineFactor = 1.5;

// Whether a slow line is still to be said: once a run, however many analysers share its
// cause.
bool slowLineUnsaid()
{
    // exchange() returns the value from before, so one caller gets true and all later ones false,
    // even when lanes ask at the same moment. Asking uses up the one turn.
    static std::atomic_bool said{false};
    return !said.exchange(true);
}

// The record with the backup file the command took.
JournalRecord withInput(JournalRecord record, const QString &backupPath)
{
    record.inputs = {JournalRecord::File::of(backupPath)};
    return record;
}

}

CliCommands::CliCommands(const CliCommandRecord &command, const CliRequest &request,
                         const AnalyserChoice &target, ResultOutput &output, CliCommandHost &host)
    : m_command(command)
    , m_request(request)
    , m_target(target)
    , m_output(output)
    , m_host(host)
{
}

QString CliCommands::analyserFile(const QString &pattern) const
{
    // Fills in the port and the device number only; an identity field stays in the name until
    // withIdentity() is called.
    return AnalyserFileName::forAnalyser(pattern, m_target.port, m_target.deviceNumber);
}

CommandOutcome CliCommands::readTables(CalibrationInput &input) const
{
    // The caller gets a copy of its own, so what it does with it does not reach the other lanes of
    // the batch.
    if (m_request.tablesRead) {
        input = *m_request.tablesRead;
        return {};
    }
    return ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, input);
}

int CliCommands::ports()
{
    const QStringList names = SerialPortNames();
    QStringList lines;
    QJsonArray details;
    for (const SerialPortDescription &port : SerialPortDescription::of(names)) {
        const QStringList said = UserTexts::portDetails(port);
        lines.append(said.isEmpty()
                         ? port.name
                         : port.name + QStringLiteral("  ") + said.join(QStringLiteral("; ")));
        // These four are present for every port, even when empty, unlike the numbers below.
        QJsonObject fields{{QStringLiteral("name"), port.name},
                           {QStringLiteral("description"), port.description},
                           {QStringLiteral("manufacturer"), port.manufacturer},
                           {QStringLiteral("serialNumber"), port.serialNumber}};
        // Numbers as JSON has them; absent where the system does not know them.
        if (port.vendorId)
            fields.insert(QStringLiteral("vendorId"), *port.vendorId);
        if (port.productId)
            fields.insert(QStringLiteral("productId"), *port.productId);
        if (port.latencyTimerMs)
            fields.insert(QStringLiteral("latencyTimerMs"), *port.latencyTimerMs);
        if (const QString slow = UserTexts::slowAdapterLatency(port); !slow.isEmpty())
            fields.insert(QStringLiteral("latencyWarning"), slow);
        details.append(fields);
    }
    // "ports" stays the names alone, as scripts have read it.
    m_output.result(lines,
                    {{QStringLiteral("ports"), QJsonArray::fromStringList(names)},
                     {QStringLiteral("details"), details}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::version()
{
    CliSession session(m_host, m_target, false);
    session.user().catchCtrlC();
    // A version query leaves no journal record, whether it ends well or not.
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.queryVersion(); });
    if (!outcome.ok())
        return m_output.failure(outcome);
    const quint8 version = session.commands().version();
    m_output.result({QString::number(version)}, {{QStringLiteral("version"), version}});
    return exitCode(ExitStatus::Success);
}

OutputFile::Problem CliCommands::claimBackupFile(const QString &path)
{
    // In a batch, the first analyser to claim a name has it for the batch, whatever becomes
    // of its file: the next one is told so, whether that file is there yet or not.
    if (!m_host.reserveFile(path))
        return {ExitStatus::Usage, CliTexts::cliBatchFileTaken(shownPath(path))};
    return OutputFile::targetProblem(path,
                                     m_request.force,
                                     m_journal.path(),
                                     CliTexts::cliBackupFileExists(shownPath(path)));
}

// What can be refused without the analyser is refused first and leaves no journal record. Then
// come the identity, when the file is named by it, the service areas and the file. From the first
// exchange on, each way out adds one record to the journal.
int CliCommands::backup()
{
    const QString target = analyserFile(m_request.backupOutput);
    // Named by an identity not read yet: its folder is checked now, the file once the
    // identity is known, before the service areas are read.
    const bool byIdentity = target.contains(AnalyserFileName::IdentityField);
    OutputFile::Problem problem = byIdentity ? OutputFile::Problem() : claimBackupFile(target);
    if (problem.none())
        problem = backupFolderProblem(target);
    if (!problem.none())
        return m_output.failure(problem.status, problem.text);
    CliSession session(m_host, m_target, false);
    session.user().catchCtrlC();
    // A read that did not end whole: stopped, or failed.
    const auto notRead = [&](JournalRecord record, const CommandOutcome &outcome) {
        // A failure is reported as it is. A stop gets a text of its own, saying that no file was
        // written, which goes both into the journal and to the output.
        if (outcome.kind != OutcomeKind::Stopped)
            return failed(record, outcome);
        const QString text = CliTexts::cliNoFileWritten(UserTexts::commandLineMessage(outcome));
        addToJournal(record, outcome, text);
        return m_output.failure(ExitStatus::Interrupted, text);
    };
    // The analyser was reached; what keeps the file from being written is its outcome.
    const auto fileRefused = [&](const JournalRecord &record,
                                 const CommandOutcome &outcome,
                                 const OutputFile::Problem &refused) {
        // The kind and text are the file's, while the transfer and byte counts stay those of the
        // read, so the record still shows what the analyser gave.
        addToJournal(record,
                     {OutcomeKind::FileFailed,
                      refused.text,
                      outcome.transfer,
                      outcome.bytesDone,
                      outcome.bytesTotal});
        return m_output.failure(refused.status, refused.text);
    };

    QString path = target;
    if (byIdentity) {
        const CommandOutcome identified =
            session.run([](ServiceCommands &c) { c.queryIdentity(); });
        JournalRecord record = session.commands().record();
        // The journal is to show the command that was given, though the service command run here
        // was only a query.
        record.command = CommandNames::Backup;
        if (!identified.ok())
            return notRead(record, identified);
        path = AnalyserFileName::withIdentity(target, record.identity);
        // The name is complete only now, so this is the first claim on it; a refusal here spares
        // the longer read of the service areas.
        problem = claimBackupFile(path);
        if (!problem.none())
            return fileRefused(record, identified, problem);
    }
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.readServiceAreas(); });
    // Taken afresh after the second run: the record from the identity query does not describe this
    // read.
    JournalRecord record = session.commands().record();
    record.command = CommandNames::Backup;
    if (!outcome.ok())
        return notRead(record, outcome);

    // The read is whole; what fails from here is the file. An identity that changed since
    // it was first read names the file all the same: no file holds another's bytes.
    if (const QString read = AnalyserFileName::withIdentity(target, record.identity);
        read != path) {
        path = read;
        // The earlier claim covers the old name only, so the new one is claimed in its turn.
        problem = claimBackupFile(path);
        if (!problem.none())
            return fileRefused(record, outcome, problem);
    }
    // The time is taken once, so the file and the "saved" field of the result agree.
    const BackupOrigin origin{m_target.deviceNumber,
                              session.commands().version(),
                              QDateTime::currentDateTime()};
    problem = OutputFile::save(path,
                               BackupFile::write(session.commands().image(), origin),
                               m_request.force,
                               m_journal.path(),
                               CliTexts::cliBackupFileExists(shownPath(path)));
    if (!problem.none())
        return fileRefused(record, outcome, problem);
    // Set only once the file is saved, so the record of a refused save is not given it as its
    // output.
    record.output = JournalRecord::File::of(path);
    addToJournal(record, outcome);
    m_output.result({},
                    withExchanges({{QStringLiteral("file"), path},
                                   {QStringLiteral("bytes"), BackupFile::ByteCount()},
                                   {QStringLiteral("device"), m_target.deviceNumber},
                                   {QStringLiteral("version"), origin.version},
                                   {QStringLiteral("saved"), origin.saved.toString(Qt::ISODate)}}));
    return exitCode(ExitStatus::Success);
}

// Works from a backup file alone, with no session and no journal record. Both checks of the target
// folder come before the backup is read, and its warnings are given only after the files are
// written.
int CliCommands::decode()
{
    // Ctrl+C from here on is noted, not obeyed at once: the files go in whole or not at all.
    InterruptSignal interrupt;
    if (!m_request.force) {
        const QStringList existing = ExistingTableFiles(m_request.tablesOutput);
        if (!existing.isEmpty())
            return m_output.failure(ExitStatus::FileExists,
                                    CliTexts::cliTableFilesExist(shownPath(m_request.tablesOutput),
                                                                 existing));
    }
    // What the window would not save over is not replaced either.
    const QStringList kept = UnreplaceableTableFiles(m_request.tablesOutput);
    if (!kept.isEmpty())
        return m_output.failure(ExitStatus::FileFailed,
                                CliTexts::cliTableFilesNotReplaceable(shownPath(
                                                                          m_request.tablesOutput),
                                                                      kept));
    BackupFile backup;
    const CommandOutcome read = ReadBackup(m_request.inputPath, backup);
    if (!read.ok())
        return m_output.failure(read);

    const DecodedTables tables = DecodeTables(backup.image(), m_request.decimalSeparator);
    // The same choice as above is passed on to the writer, along with a way to ask whether Ctrl+C
    // has come, so interrupt must live until this returns.
    const CommandOutcome written =
        WriteDecodedTableFiles(tables,
                               m_request.tablesOutput,
                               m_request.force ? ExistingTableFile::Replaced
                                               : ExistingTableFile::Kept,
                               [&interrupt] { return interrupt.raised(); });
    if (!written.ok())
        return m_output.failure(written);
    QStringList warnings;
    for (const DecodeWarning &warning : tables.warnings)
        warnings.append(CliTexts::decodeWarning(warning));
    for (const QString &warning : std::as_const(warnings))
        m_output.warning(warning);
    const QDir folder(m_request.tablesOutput);
    const QStringList files{folder.filePath(CoefficientsFileName),
                            folder.filePath(ConstantsFileName),
                            folder.filePath(DisplayFileName)};
    m_output.result({},
                    {{QStringLiteral("files"), QJsonArray::fromStringList(files)},
                     {QStringLiteral("warnings"), QJsonArray::fromStringList(warnings)}});
    // The files are written in both cases; the status tells a script that there were warnings to
    // look at.
    return exitCode(warnings.isEmpty() ? ExitStatus::Success : ExitStatus::DecodedWithWarnings);
}

int CliCommands::write()
{
    CalibrationInput input;
    const CommandOutcome read = readTables(input);
    // Unreadable tables end the command before a session exists, so nothing is journaled.
    if (!read.ok())
        return m_output.failure(read);
    CliSession session(m_host, m_target, m_request.yes, input);
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.write(); });
    if (!outcome.ok())
        return failed(session.commands().record(), outcome);
    // The record is taken here, before writeEnded() runs a read-back in the same session, so that
    // it stays the record of the write.
    return writeEnded(session, ServiceWriteByteCount, session.commands().record());
}

int CliCommands::erase()
{
    // The session comes before the question because its user is the one who asks it. A refusal
    // returns before any service command has run and leaves no journal record.
    CliSession session(m_host, m_target, m_request.yes);
    // The window erases unasked; a command line asks, as for every change of the analyser.
    if (!session.user().confirm(m_command.question()))
        return m_output.failure(CommandOutcome{OutcomeKind::Declined});
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.erase(); });
    if (!outcome.ok())
        return failed(session.commands().record(), outcome);
    return writeEnded(session, CalibrationBlockSize, session.commands().record());
}

// Returns nothing when the caller can go on, otherwise the exit status to return, with the failure
// already journaled and reported. A path without the identity field costs no exchange, and both
// arguments are then left as they were.
std::optional<int> CliCommands::fillIdentity(QString &path, JournalRecord &record)
{
    if (!path.contains(AnalyserFileName::IdentityField))
        return std::nullopt;
    CliSession session(m_host, m_target, false);
    session.user().catchCtrlC();
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.queryIdentity(); });
    record = session.commands().record();
    record.command = CommandNames::Restore;
    if (!outcome.ok())
        return failed(record, outcome);
    path = AnalyserFileName::withIdentity(path, record.identity);
    return std::nullopt;
}

int CliCommands::restore()
{
    QString backupPath = analyserFile(m_request.inputPath);
    JournalRecord identityRead;
    // The session used for this is closed again on return; the restore below opens its own.
    if (const std::optional<int> failure = fillIdentity(backupPath, identityRead))
        return *failure;
    BackupFile backup;
    const CommandOutcome read = ReadBackup(backupPath, backup);
    // The analyser named the backup: it was reached, and its record says which file failed.
    if (!read.ok() && identityRead.reachedAnalyser)
        return failed(withInput(identityRead, backupPath), read);
    if (!read.ok())
        return m_output.failure(read);
    // A backup of another analyser is refused unless the request says otherwise.
    const auto otherAnalyser = m_request.otherAnalyser
        ? ServiceCommands::OtherAnalyserBackup::TakeThisIdentity
        : ServiceCommands::OtherAnalyserBackup::Refuse;
    CliSession session(m_host, m_target, m_request.yes);
    const CommandOutcome outcome =
        session.run([&](ServiceCommands &c) { c.restore(backup.image(), otherAnalyser); });
    // The file is added before the outcome is looked at, so a failed restore is journaled with its
    // backup too.
    const JournalRecord record = withInput(session.commands().record(), backupPath);
    if (!outcome.ok())
        return failed(record, outcome);
    return writeEnded(session, ServiceWriteByteCount, record);
}

// The common end of write, erase and restore, called only after the change succeeded. The record
// is the one of that change, and one journal record covers both the change and the check after it.
int CliCommands::writeEnded(CliSession &session, int bytes, JournalRecord record)
{
    if (!m_request.verifyAfter) {
        addToJournal(record, record.outcome);
        m_output.result({},
                        withExchanges({{QStringLiteral("bytes"), bytes},
                                       {QStringLiteral("device"), m_target.deviceNumber}}));
        return exitCode(ExitStatus::Success);
    }
    // A copy, because the read-back puts what it read into the session's image, and the two are
    // compared below.
    const auto written = std::make_unique<DeviceImage>(session.commands().image());
    const CommandOutcome outcome = session.run([](ServiceCommands &c) { c.readBack(); });
    if (!outcome.ok()) {
        // The write is done; the record says so, and what kept it from being checked.
        record.readBackMessage = UserTexts::commandLineMessage(outcome);
        // Journaled with the outcome of the write, while the exit status is that of the failed
        // read-back.
        addToJournal(record, record.outcome);
        return m_output.failure(outcome);
    }
    // Only the ranges just written are handed to the check. The last argument is false even after
    // a write from tables, so no calibration date is listed.
    return reportCheck(record,
                       CheckWritten(session.commands().image(),
                                    *written,
                                    session.commands().writtenRanges()),
                       false);
}

int CliCommands::verify()
{
    auto expected = std::make_unique<DeviceImage>();
    CommandOutcome outcome;
    CalibrationInput input;
    QString backupPath = analyserFile(m_request.inputPath);
    // A backup named by the identity is read once the analyser has given it.
    const bool byIdentity = backupPath.contains(AnalyserFileName::IdentityField);
    // Called at one of two points: before the session, or once the identity has completed
    // backupPath. It leaves its result in outcome, which must be tested before expected is used,
    // as expected is filled even when the backup could not be read.
    const auto readExpected = [&] {
        if (m_request.usesTables()) {
            outcome = readTables(input);
            if (outcome.ok())
                outcome = EncodeCalibration(input, *expected);
            return;
        }
        BackupFile backup;
        outcome = ReadBackup(backupPath, backup);
        *expected = backup.image();
    };
    // A bad table or backup is found before the analyser is read, and leaves no journal record.
    if (!byIdentity) {
        readExpected();
        if (!outcome.ok())
            return m_output.failure(outcome);
    }

    CliSession session(m_host, m_target, false);
    session.user().catchCtrlC();
    outcome = session.run([](ServiceCommands &c) { c.readServiceAreas(); });
    JournalRecord record = session.commands().record();
    record.command = CommandNames::Verify;
    if (outcome.ok() && byIdentity) {
        backupPath = AnalyserFileName::withIdentity(backupPath, record.identity);
        // This overwrites the outcome of the read, which is known to be good here; from now on
        // outcome speaks of the backup file.
        readExpected();
        if (!outcome.ok())
            return failed(withInput(record, backupPath), outcome);
    }
    // The inputs are recorded for a failed read as well. The exception is a backup named by an
    // identity that was not obtained: its path still has the unfilled field and names no file.
    if (m_request.usesTables())
        record.inputs = TableFileInputs(input);
    else if (!byIdentity || outcome.ok())
        record = withInput(record, backupPath);
    if (!outcome.ok())
        return failed(record, outcome);
    // A reference into the session, valid because nothing more is run in it; writeEnded() has to
    // copy.
    const DeviceImage &read = session.commands().image();
    return reportCheck(record,
                       m_request.usesTables() ? CheckAgainstTables(read, *expected)
                                              : CheckAgainstBackup(read, *expected),
                       m_request.usesTables());
}

int CliCommands::reportCheck(JournalRecord record, const CalibrationCheck &check,
                             bool againstTables)
{
    // A mismatch does not change the journaled outcome, which remains that of the read or write;
    // the number of differences is what shows it.
    record.differences = int(check.differences.size());
    addToJournal(record, record.outcome);
    QStringList lines;
    QJsonObject object;
    // A backup of another analyser: said first, as restore would refuse it.
    if (check.otherAnalyser) {
        m_output.warning(
            UserTexts::verifyOtherAnalyser(check.analyserIdentity, check.backupIdentity));
        object.insert(QStringLiteral("otherAnalyser"), true);
    }
    if (againstTables) {
        lines.append(CliTexts::calibrationDate(check.calibrationMonth, check.calibrationYear));
        // Year first and the month in two digits: 2024 and 3 give "2024-03".
        object.insert(QStringLiteral("calibrationDate"),
                      QStringLiteral("%1-%2")
                          .arg(check.calibrationYear)
                          .arg(check.calibrationMonth, 2, 10, QLatin1Char('0')));
    }
    QJsonArray listed;
    // Each difference goes out twice, as a line to read and as a JSON object, in the same order.
    for (const ByteDifference &d : check.differences) {
        lines.append(CliTexts::byteDifference(d.address, d.analyser, d.expected));
        listed.append(QJsonObject{{QStringLiteral("address"), d.address},
                                  {QStringLiteral("analyser"), d.analyser},
                                  {QStringLiteral("expected"), d.expected}});
    }
    object.insert(QStringLiteral("match"), check.match());
    object.insert(QStringLiteral("differences"), listed);
    m_output.result(lines, withExchanges(object));
    // Decided last, so that the full list of differences is out before the warning that counts
    // them.
    if (check.match())
        return exitCode(ExitStatus::Success);
    m_output.warning(CliTexts::bytesDiffer(int(check.differences.size())));
    return exitCode(ExitStatus::Mismatch);
}

int CliCommands::journal()
{
    const QString path = m_journal.path();
    const QString &csvPath = m_request.csvOutput;
    const QString csvExists = CliTexts::cliCsvFileExists(shownPath(csvPath));
    // A CSV file that cannot be written is refused before the journal is read; save() below is
    // given the same conditions again.
    if (!csvPath.isEmpty()) {
        const OutputFile::Problem problem =
            OutputFile::targetProblem(csvPath, m_request.force, path, csvExists);
        if (!problem.none())
            return m_output.failure(problem.status, problem.text);
    }
    const JournalFile::Reading reading = JournalFile(path).read();
    if (!reading.error.isEmpty())
        return m_output.failure(ExitStatus::FileFailed,
                                UserTexts::fileNotRead(shownPath(path), reading.error));
    // Damaged lines are counted and warned of, and the records that could be read are still
    // listed. Only a journal that cannot be read at all ends the command.
    if (reading.damagedLines > 0)
        m_output.warning(CliTexts::journalDamagedLines(reading.damagedLines));
    QList<QJsonObject> found;
    QList<JournalListing::Listed> foundRecords;
    for (const QJsonObject &line : reading.records) {
        // The parsed record serves the query, the table and the CSV, while the line itself is kept
        // for the JSON output, which so gives it as the journal has it.
        JournalRecord record = JournalRecord::fromJson(line);
        if (m_request.journalQuery.matches(record)) {
            found.append(line);
            foundRecords.append({std::move(record), line});
        }
    }

    if (!csvPath.isEmpty()) {
        const OutputFile::Problem problem = OutputFile::save(csvPath,
                                                             JournalListing::csv(foundRecords),
                                                             m_request.force,
                                                             path,
                                                             csvExists);
        if (!problem.none())
            return m_output.failure(problem.status, problem.text);
        // With a CSV file the result holds only its path and the number of records, not the
        // records themselves.
        m_output.result({},
                        {{QStringLiteral("file"), csvPath},
                         {QStringLiteral("records"), int(found.size())}});
        return exitCode(ExitStatus::Success);
    }
    QJsonArray records;
    for (const QJsonObject &record : std::as_const(found))
        records.append(record);
    // Finding nothing is a success: a message in the text, an empty array in the JSON.
    m_output.result(found.isEmpty() ? QStringList{CliTexts::journalNoRecords(shownPath(path))}
                                    : JournalListing::tableLines(foundRecords),
                    {{QStringLiteral("records"), records},
                     {QStringLiteral("damagedLines"), reading.damagedLines}});
    return exitCode(ExitStatus::Success);
}

void CliCommands::addToJournal(const JournalRecord &record, const CommandOutcome &outcome,
                               const QString &told)
{
    // Kept as a member so that withExchanges() can add the timing of this record to the result.
    m_journaled = record.completed(outcome, told);
    // A journal that cannot be written gives a warning and no more; the command's exit status
    // stays as it was.
    const QString problem = m_journal.add(*m_journaled);
    if (!problem.isEmpty())
        m_output.warning(problem);
    const ExchangeTiming &timing = m_journaled->exchanges;
    // The order of the two tests matters: slowLineUnsaid() uses up the one warning of the run, so
    // it is asked only for a line that is slow. A factor of exactly 1.5 is not yet slow, 1.6 is.
    if (timing.ofWireTime() > SlowLineFactor && slowLineUnsaid())
        m_output.warning(CliTexts::cliSlowLine(timing.meanMs(), timing.wireMeanMs()));
}

QJsonObject CliCommands::withExchanges(QJsonObject object) const
{
    // The key is left out when nothing has been journaled or the record counts no exchanges, so
    // there is no timing of zero exchanges to misread.
    if (m_journaled && m_journaled->exchanges.exchanges() > 0)
        object.insert(QStringLiteral("exchanges"), ExchangeTimingObject(m_journaled->exchanges));
    return object;
}

int CliCommands::failed(const JournalRecord &record, const CommandOutcome &outcome)
{
    // Journaled first, then told; the exit status is the one the output gives for this outcome.
    addToJournal(record, outcome);
    return m_output.failure(outcome);
}
