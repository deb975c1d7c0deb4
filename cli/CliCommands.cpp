#include "CliCommands.h"

#include "AnalyserSession.h"
#include "BackupFile.h"
#include "CliTexts.h"
#include "CliServiceUser.h"
#include "DecodedTableFiles.h"
#include "EEP.h"
#include "MemoryMap.h"
#include "SerialPortList.h"
#include "TableDecoder.h"
#include "TableFileFormat.h"
#include "TableFolder.h"
#include "TransferProgress.h"
#include "UserTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSaveFile>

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
    AnalyserSession analyser(m_request.port, m_request.deviceNumber);
    quint8 version = 0;
    CommandOutcome outcome = analyser.queryVersion(version);
    if (!outcome.ok())
        return m_output.failure(outcome);

    {
        TransferProgress progress(BackupFile::ByteCount());
        outcome = analyser.read(BackupFile::Ranges(), [&progress](int done) { progress.bytesDone(done); });
    }
    if (!outcome.ok())
        return m_output.failure(outcome);

    const BackupOrigin origin{m_request.deviceNumber, version, QDateTime::currentDateTime()};
    QSaveFile file(m_request.outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(BackupFile::write(analyser.image(), origin)) < 0
        || !file.commit())
        return m_output.failure({ExitStatus::FileFailed,
                                 CliTexts::FileNotWritten.arg(QDir::toNativeSeparators(m_request.outputPath),
                                                              file.errorString())});
    m_output.result({}, {{QStringLiteral("file"), m_request.outputPath},
                         {QStringLiteral("bytes"), BackupFile::ByteCount()},
                         {QStringLiteral("device"), m_request.deviceNumber},
                         {QStringLiteral("version"), version},
                         {QStringLiteral("saved"), origin.saved.toString(Qt::ISODate)}});
    return exitCode(ExitStatus::Success);
}

int CliCommands::decode()
{
    QFile file(m_request.inputPath);
    if (!file.open(QIODevice::ReadOnly))
        return m_output.failure({ExitStatus::FileFailed,
                                 CliTexts::FileNotRead.arg(QDir::toNativeSeparators(m_request.inputPath),
                                                           file.errorString())});
    BackupFile backup;
    if (!backup.read(file.readAll()))
        return m_output.failure(
            {ExitStatus::BadBackupFile,
             CliTexts::BadBackup.arg(QDir::toNativeSeparators(m_request.inputPath), backup.error())});

    const DecodedTables tables = DecodeTables(backup.image(), m_request.decimalSeparator);
    const CommandOutcome written = WriteDecodedTableFiles(tables, m_request.outputPath);
    if (!written.ok())
        return m_output.failure(written);
    for (const QString &warning : tables.warnings)
        m_output.warning(warning);
    const QDir folder(m_request.outputPath);
    const QStringList files{folder.filePath(CoefficientsFileName), folder.filePath(ConstantsFileName),
                            folder.filePath(DisplayFileName)};
    m_output.result({}, {{QStringLiteral("files"), QJsonArray::fromStringList(files)},
                         {QStringLiteral("warnings"), QJsonArray::fromStringList(tables.warnings)}});
    return exitCode(tables.warnings.isEmpty() ? ExitStatus::Success : ExitStatus::DecodedWithWarnings);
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
    if (!m_request.yes && !TransferProgress::isTerminal(stdin))
        return m_output.failure({ExitStatus::NotConfirmed, UserTexts::noTerminalToConfirm()});
    CalibrationInput input;
    if (!erasing) {
        const CommandOutcome read = ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, input);
        if (!read.ok())
            return m_output.failure(read);
    }
    const int writeBytes = erasing ? CalibrationBlockSize : DisplayMaskSize + CalibrationBlockSize + ConstantsAreaSize;
    TEEP link;
    CliServiceUser user({m_request.port, m_request.deviceNumber}, input, m_request.yes, writeBytes);
    ServiceCommands commands(link, user);
    if (erasing) {
        user.attach(commands, [&commands] { commands.erase(); });
        if (user.confirm(UserTexts::eraseConfirmation()))
            commands.erase();
    } else {
        user.attach(commands, [&commands] { commands.write(); });
        commands.write();
    }
    commands.waitIdle();
    const CommandOutcome outcome = user.outcome();
    if (!outcome.ok())
        return m_output.failure(outcome);
    m_output.result({}, {{QStringLiteral("bytes"), writeBytes}, {QStringLiteral("device"), m_request.deviceNumber}});
    return exitCode(ExitStatus::Success);
}
