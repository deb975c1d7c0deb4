#include "CliCommands.h"

#include "AnalyserSession.h"
#include "AreaComparison.h"
#include "BackupFile.h"
#include "CliServiceUser.h"
#include "DecodedTableFiles.h"
#include "EEP.h"
#include "InterruptSignal.h"
#include "ParameterCatalogue.h"
#include "TableEncoders.h"
#include "MemoryMap.h"
#include "SerialPortList.h"
#include "TableDecoder.h"
#include "TableFileFormat.h"
#include "TableFolder.h"
#include "TerminalQuestion.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

namespace {

// The two bytes of the constants area that a Write takes from the clock: month and year.
constexpr quint16 MonthAddress = ConstantsAreaAddress + 1;
constexpr quint16 YearAddress = ConstantsAreaAddress + 3;

CommandOutcome readBackupFile(const QString &path, BackupFile &backup)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {ExitStatus::FileFailed,
                UserTexts::cliFileNotRead().arg(QDir::toNativeSeparators(path),
                                                file.errorString())};
    if (!backup.read(file.readAll()))
        return {ExitStatus::BadBackupFile,
                UserTexts::cliBadBackup().arg(QDir::toNativeSeparators(path),
                                              UserTexts::backupFileError(backup.error()))};
    return {};
}

CommandOutcome encodingOutcome(const EncodeResult &result, const ParameterValues &table)
{
    if (result.ok())
        return {};
    return {ExitStatus::BadTableValue, UserTexts::badValue(table.names.value(result.badRow - 1))};
}

// What a Write of the tables sends, but the identity, which it takes from the analyser.
CommandOutcome encodeTables(const CalibrationInput &input, DeviceImage &image)
{
    CommandOutcome outcome = encodingOutcome(EncodeCoefficients(input.coefficients.values,
                                                                ServiceMode,
                                                                input.decimalSeparator,
                                                                image),
                                             input.coefficients);
    if (outcome.ok())
        outcome = encodingOutcome(EncodeConstants(input.constants.values,
                                                  input.today,
                                                  input.decimalSeparator,
                                                  image),
                                  input.constants);
    if (outcome.ok())
        EncodeDisplayMask(input.display.values, ServiceMode, image);
    return outcome;
}

QString byteText(quint8 byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray identityOf(const DeviceImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data() + IdentityAreaAddress),
                      IdentityAreaSize);
}

QString identityText(const QByteArray &identity)
{
    return QString::fromLatin1(identity.toHex(' ').toUpper());
}

bool rangesHold(const RangeWords &ranges, quint16 address)
{
    for (int k = 0; k + 1 < ranges.size(); k += 2)
        if (address >= ranges[k] && address <= ranges[k + 1])
            return true;
    return false;
}

// Analysers older than this cannot take this calibration; as the Write command.
constexpr quint8 MinDeviceVersion = 64;

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Where a backup is to go, checked before the analyser is read: an existing file may be
// the only copy of a calibration, and a folder that takes no file would throw away a read
// of several seconds.
CommandOutcome checkBackupTarget(const QString &path, bool force)
{
    const QFileInfo target(path);
    if (target.isDir())
        return {ExitStatus::FileFailed,
                UserTexts::cliFileNotWritten().arg(shownPath(path),
                                                   UserTexts::folderInPlaceOfFile())};
    if (target.exists() && !force)
        return {ExitStatus::FileExists, UserTexts::cliBackupFileExists(shownPath(path))};
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return {ExitStatus::FileFailed,
                UserTexts::cliNoFolderForFile(shownPath(folder.absolutePath()))};
    QTemporaryFile probe(folder.filePath(QStringLiteral(".viron7-probe-XXXXXX")));
    if (!probe.open())
        return {ExitStatus::FileFailed,
                UserTexts::cliFolderNotWritable(shownPath(folder.absolutePath()),
                                                probe.errorString())};
    return {};
}

}

CliCommands::CliCommands(const CliRequest &request, ResultOutput &output)
    : m_request(request)
    , m_output(output)
{
}

int CliCommands::run()
{
    if (m_request.command == QLatin1String("ports"))
        return ports();
    if (m_request.command == QLatin1String("version"))
        return version();
    if (m_request.command == QLatin1String("backup"))
        return backup();
    if (m_request.command == QLatin1String("write"))
        return write();
    if (m_request.command == QLatin1String("erase"))
        return erase();
    if (m_request.command == QLatin1String("verify"))
        return verify();
    if (m_request.command == QLatin1String("restore"))
        return restore();
    return decode();
}

int CliCommands::ports()
{
    const QStringList names = ParseCommaText(EnumSerialPorts());
    m_output.result(names, {{QStringLiteral("ports"), QJsonArray::fromStringList(names)}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::version()
{
    AnalyserSession analyser(m_request.port, m_request.deviceNumber);
    quint8 version = 0;
    const CommandOutcome outcome = analyser.queryVersion(version);
    if (!outcome.ok())
        return m_output.failure(outcome);
    m_output.result({QString::number(version)}, {{QStringLiteral("version"), version}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::backup()
{
    CommandOutcome outcome = checkBackupTarget(m_request.outputPath, m_request.force);
    if (!outcome.ok())
        return m_output.failure(outcome);
    AnalyserSession analyser(m_request.port, m_request.deviceNumber);
    quint8 version = 0;
    outcome = analyser.queryVersion(version);
    if (!outcome.ok())
        return m_output.failure(outcome);

    {
        TransferProgress progress(BackupFile::ByteCount());
        outcome = analyser.read(BackupFile::Ranges(),
                                [&progress](int done) { progress.bytesDone(done); });
    }
    if (outcome.status == ExitStatus::Interrupted)
        outcome.message = UserTexts::cliNoFileWritten(outcome.message);
    if (!outcome.ok())
        return m_output.failure(outcome);

    // A file that appeared while the analyser was read is not replaced either.
    if (!m_request.force && QFileInfo::exists(m_request.outputPath))
        return m_output.failure({ExitStatus::FileExists,
                                 UserTexts::cliBackupFileExists(shownPath(m_request.outputPath))});
    const BackupOrigin origin{m_request.deviceNumber, version, QDateTime::currentDateTime()};
    QSaveFile file(m_request.outputPath);
    const QByteArray bytes = BackupFile::write(analyser.image(), origin);
    // Flushed before the commit, which would not see a full disk in its own flush.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit())
        return m_output.failure(
            {ExitStatus::FileFailed,
             UserTexts::cliFileNotWritten().arg(QDir::toNativeSeparators(m_request.outputPath),
                                                file.errorString())});
    m_output.result({},
                    {{QStringLiteral("file"), m_request.outputPath},
                     {QStringLiteral("bytes"), BackupFile::ByteCount()},
                     {QStringLiteral("device"), m_request.deviceNumber},
                     {QStringLiteral("version"), version},
                     {QStringLiteral("saved"), origin.saved.toString(Qt::ISODate)}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::decode()
{
    // Ctrl+C from here on is noted, not obeyed at once: the files go in whole or not at all.
    InterruptSignal interrupt;
    if (!m_request.force) {
        const QStringList existing = ExistingTableFiles(m_request.outputPath);
        if (!existing.isEmpty())
            return m_output.failure(
                {ExitStatus::FileExists,
                 UserTexts::cliTableFilesExist(shownPath(m_request.outputPath), existing)});
    }
    BackupFile backup;
    const CommandOutcome read = readBackupFile(m_request.inputPath, backup);
    if (!read.ok())
        return m_output.failure(read);

    const DecodedTables tables = DecodeTables(backup.image(), m_request.decimalSeparator);
    const CommandOutcome written =
        WriteDecodedTableFiles(tables, m_request.outputPath, [&interrupt] {
            return interrupt.raised();
        });
    if (!written.ok())
        return m_output.failure(written);
    QStringList warnings;
    for (const DecodeWarning &warning : tables.warnings)
        warnings.append(UserTexts::decodeWarning(warning));
    for (const QString &warning : std::as_const(warnings))
        m_output.warning(warning);
    const QDir folder(m_request.outputPath);
    const QStringList files{folder.filePath(CoefficientsFileName),
                            folder.filePath(ConstantsFileName),
                            folder.filePath(DisplayFileName)};
    m_output.result({},
                    {{QStringLiteral("files"), QJsonArray::fromStringList(files)},
                     {QStringLiteral("warnings"), QJsonArray::fromStringList(warnings)}});
    return exitCode(warnings.isEmpty() ? ExitStatus::Success : ExitStatus::DecodedWithWarnings);
}

int CliCommands::write()
{
    return runServiceCommand(false);
}

int CliCommands::erase()
{
    return runServiceCommand(true);
}

int CliCommands::runServiceCommand(bool erasing)
{
    // Waiting for an answer nobody can give, or going ahead unasked, would both be wrong.
    if (!m_request.yes && !CanAskOnTerminal())
        return m_output.failure({ExitStatus::NotConfirmed, UserTexts::noTerminalToConfirm()});
    CalibrationInput input;
    if (!erasing) {
        const CommandOutcome read =
            ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, input);
        if (!read.ok())
            return m_output.failure(read);
    }
    const int writeBytes =
        erasing ? CalibrationBlockSize : DisplayMaskSize + CalibrationBlockSize + ConstantsAreaSize;
    TEEP link;
    CliServiceUser user({m_request.port, m_request.deviceNumber}, input, m_request.yes, writeBytes);
    ServiceCommands commands(link, user);
    user.attach(commands, link);
    if (!erasing)
        commands.write();
    else if (user.confirm(UserTexts::eraseConfirmation()))
        commands.erase();
    commands.waitIdle();
    const CommandOutcome outcome = user.outcome();
    if (!outcome.ok())
        return m_output.failure(outcome);
    if (m_request.verifyAfter) {
        const quint16 block = CalibrationBlockAddress(ServiceMode);
        const RangeWords written = erasing
            ? RangeWords{block, quint16(block + CalibrationBlockSize - 1)}
            : ServiceWriteRanges(ServiceMode);
        AnalyserSession analyser(m_request.port, m_request.deviceNumber);
        return compareWithAnalyser(analyser, link.Image, written, written, {}, false);
    }
    m_output.result({},
                    {{QStringLiteral("bytes"), writeBytes},
                     {QStringLiteral("device"), m_request.deviceNumber}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::verify()
{
    auto expected = std::make_unique<DeviceImage>();
    if (m_request.verifyTables) {
        CalibrationInput input;
        CommandOutcome outcome =
            ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, input);
        if (outcome.ok())
            outcome = encodeTables(input, *expected);
        if (!outcome.ok())
            return m_output.failure(outcome);
    } else {
        BackupFile backup;
        const CommandOutcome read = readBackupFile(m_request.inputPath, backup);
        if (!read.ok())
            return m_output.failure(read);
        *expected = backup.image();
    }

    AnalyserSession analyser(m_request.port, m_request.deviceNumber);
    quint8 version = 0;
    const CommandOutcome queried = analyser.queryVersion(version);
    if (!queried.ok())
        return m_output.failure(queried);
    const QSet<quint16> dateBytes{MonthAddress, YearAddress};
    return compareWithAnalyser(analyser,
                               *expected,
                               BackupFile::Ranges(),
                               ServiceWriteRanges(ServiceMode),
                               m_request.verifyTables ? dateBytes : QSet<quint16>(),
                               m_request.verifyTables);
}

int CliCommands::compareWithAnalyser(AnalyserSession &analyser, const DeviceImage &expected,
                                     const RangeWords &ranges, const RangeWords &compared,
                                     const QSet<quint16> &skipped, bool asTables)
{
    CommandOutcome outcome;
    {
        int total = 0;
        for (int k = 0; k + 1 < ranges.size(); k += 2)
            total += ranges[k + 1] - ranges[k] + 1;
        TransferProgress progress(total);
        outcome = analyser.read(ranges, [&progress](int done) { progress.bytesDone(done); });
    }
    if (!outcome.ok())
        return m_output.failure(outcome);

    const DeviceImage &read = analyser.image();
    auto wanted = std::make_unique<DeviceImage>(expected);
    // A Write takes the identity from the analyser: so does the comparison with tables.
    if (asTables) {
        std::copy_n(read.begin() + IdentityAreaAddress,
                    IdentityAreaSize,
                    wanted->begin() + IdentityAreaAddress);
        MergeIdentity(*wanted, ServiceMode);
    }
    const QVector<ByteDifference> differences = CompareAreas(read, *wanted, compared, skipped);

    QStringList lines;
    QJsonObject object;
    // A backup of another analyser: said first, as restore would refuse it.
    const bool identityRead = rangesHold(ranges, IdentityAreaAddress);
    if (identityRead && !asTables && identityOf(read) != identityOf(*wanted)) {
        m_output.warning(UserTexts::verifyOtherAnalyser(identityText(identityOf(read)),
                                                        identityText(identityOf(*wanted))));
        object.insert(QStringLiteral("otherAnalyser"), true);
    }
    if (asTables) {
        const QString date =
            UserTexts::calibrationDate(read[MonthAddress], 2000 + read[YearAddress]);
        lines.append(date);
        object.insert(QStringLiteral("calibrationDate"),
                      QStringLiteral("%1-%2")
                          .arg(2000 + read[YearAddress])
                          .arg(read[MonthAddress], 2, 10, QLatin1Char('0')));
    }
    QJsonArray listed;
    for (const ByteDifference &d : differences) {
        lines.append(
            UserTexts::byteDifference(d.address, byteText(d.analyser), byteText(d.expected)));
        listed.append(QJsonObject{{QStringLiteral("address"), d.address},
                                  {QStringLiteral("analyser"), d.analyser},
                                  {QStringLiteral("expected"), d.expected}});
    }
    object.insert(QStringLiteral("match"), differences.isEmpty());
    object.insert(QStringLiteral("differences"), listed);
    m_output.result(lines, object);
    if (differences.isEmpty())
        return exitCode(ExitStatus::Success);
    m_output.warning(UserTexts::bytesDiffer(int(differences.size())));
    return exitCode(ExitStatus::Mismatch);
}

int CliCommands::restore()
{
    if (!m_request.yes && !CanAskOnTerminal())
        return m_output.failure({ExitStatus::NotConfirmed, UserTexts::noTerminalToConfirm()});
    BackupFile backup;
    const CommandOutcome read = readBackupFile(m_request.inputPath, backup);
    if (!read.ok())
        return m_output.failure(read);
    if (!m_request.yes && !AskOnTerminal(UserTexts::restoreConfirmation()))
        return m_output.failure({ExitStatus::Declined, UserTexts::declined()});

    AnalyserSession analyser(m_request.port, m_request.deviceNumber);
    quint8 version = 0;
    CommandOutcome outcome = analyser.queryVersion(version);
    if (outcome.ok() && version < MinDeviceVersion)
        outcome = {ExitStatus::VersionMismatch, UserTexts::versionMismatch()};
    if (outcome.ok()) {
        TransferProgress progress(IdentityAreaSize);
        outcome =
            analyser.read(IdentityReadRange(), [&progress](int done) { progress.bytesDone(done); });
    }
    if (!outcome.ok())
        return m_output.failure(outcome);

    // A calibration belongs to the analyser it was made for: its identity is in the block.
    const QByteArray target = identityOf(analyser.image());
    const QByteArray backedUp = identityOf(backup.image());
    if (target != backedUp && !m_request.otherAnalyser)
        return m_output.failure(
            {ExitStatus::OtherAnalyser,
             UserTexts::otherAnalyser(identityText(target), identityText(backedUp))});

    // The analyser's own identity stays in the image and is never written.
    DeviceImage &image = analyser.image();
    const RangeWords written = ServiceWriteRanges(ServiceMode);
    for (int k = 0; k + 1 < written.size(); k += 2)
        std::copy(backup.image().begin() + written[k],
                  backup.image().begin() + written[k + 1] + 1,
                  image.begin() + written[k]);
    if (target != backedUp)
        MergeIdentity(image, ServiceMode);
    const int total = DisplayMaskSize + CalibrationBlockSize + ConstantsAreaSize;
    {
        TransferProgress progress(total);
        outcome = analyser.write(written, [&progress](int done) { progress.bytesDone(done); });
    }
    if (!outcome.ok())
        return m_output.failure(outcome);
    if (m_request.verifyAfter) {
        auto expected = std::make_unique<DeviceImage>(image);
        return compareWithAnalyser(analyser, *expected, written, written, {}, false);
    }
    m_output.result({},
                    {{QStringLiteral("bytes"), total},
                     {QStringLiteral("device"), m_request.deviceNumber}});
    return exitCode(ExitStatus::Success);
}
