#include "CommandLine.h"

#include "CliTexts.h"
#include "UserTexts.h"

#include <QCommandLineParser>
#include <QTextCodec>

namespace {

const QStringList Commands{QStringLiteral("ports"),  QStringLiteral("version"), QStringLiteral("backup"),
                           QStringLiteral("decode"), QStringLiteral("write"),   QStringLiteral("erase"),
                           QStringLiteral("verify"), QStringLiteral("restore")};

const QCommandLineOption PortOption({QStringLiteral("p"), QStringLiteral("port")}, CliTexts::PortOption,
                                    CliTexts::PortValue);
const QCommandLineOption DeviceOption({QStringLiteral("d"), QStringLiteral("device")}, CliTexts::DeviceOption,
                                      CliTexts::DeviceValue, QStringLiteral("1"));
const QCommandLineOption JsonOption(QStringLiteral("json"), CliTexts::JsonOption);
const QCommandLineOption YesOption({QStringLiteral("y"), QStringLiteral("yes")}, CliTexts::YesOption);
const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption);
const QCommandLineOption BackupOutputOption(QStringLiteral("o"), CliTexts::OutputFileOption, CliTexts::FileValue);
const QCommandLineOption DecodeOutputOption(QStringLiteral("o"), CliTexts::OutputFolderOption, CliTexts::FolderValue);
const QCommandLineOption TablesOption(QStringLiteral("tables"), UserTexts::cliTablesOption(), CliTexts::FolderValue,
                                      QStringLiteral("."));
const QCommandLineOption VerifyAfterOption(QStringLiteral("verify"), UserTexts::cliVerifyAfterOption());
const QCommandLineOption OtherAnalyserOption(QStringLiteral("other-analyser"), UserTexts::cliOtherAnalyserOption());
const QCommandLineOption SeparatorOption(QStringLiteral("decimal-separator"), CliTexts::SeparatorOption,
                                         CliTexts::SeparatorValue);

void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOptions({PortOption, DeviceOption, JsonOption, YesOption, HelpOption});
}

QString commandDescription(const QString &command)
{
    if (command == QLatin1String("ports"))
        return CliTexts::PortsDescription;
    if (command == QLatin1String("version"))
        return CliTexts::VersionDescription;
    if (command == QLatin1String("backup"))
        return CliTexts::BackupDescription;
    if (command == QLatin1String("write"))
        return UserTexts::cliWriteDescription();
    if (command == QLatin1String("erase"))
        return UserTexts::cliEraseDescription();
    if (command == QLatin1String("verify"))
        return UserTexts::cliVerifyDescription();
    if (command == QLatin1String("restore"))
        return UserTexts::cliRestoreDescription();
    return CliTexts::DecodeDescription;
}

// A separator the cell conversion can tell from the rest of a number and that a table
// file in code page 1251 can hold.
QString programHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(CliTexts::ProgramDescription);
    addCommonOptions(parser);
    parser.addPositionalArgument(CliTexts::CommandArgument, CliTexts::CommandList);
    return parser.helpText();
}

bool isUsableSeparator(const QString &separator)
{
    if (separator.size() != 1)
        return false;
    const QChar c = separator.front();
    if (c.isDigit() || c.isSpace() || QStringLiteral("+-eE").contains(c) || c < QChar(0x20))
        return false;
    return QTextCodec::codecForName("windows-1251")->canEncode(c);
}

}

CommandLine::Outcome CommandLine::fail(const QString &text)
{
    m_text = text;
    return Outcome::Error;
}

CommandLine::Outcome CommandLine::parse(const QStringList &arguments, const QString &defaultDecimalSeparator)
{
    m_request = CliRequest();
    m_text.clear();

    // First pass: the common options and the command's name, wherever they stand.
    QCommandLineParser first;
    first.setApplicationDescription(CliTexts::ProgramDescription);
    addCommonOptions(first);
    first.addOptions({BackupOutputOption, SeparatorOption, TablesOption, VerifyAfterOption, OtherAnalyserOption});
    first.addPositionalArgument(CliTexts::CommandArgument, CliTexts::CommandList);
    const bool firstParsed = first.parse(arguments);
    m_request.json = first.isSet(JsonOption);
    const QStringList positional = first.positionalArguments();
    if (positional.isEmpty()) {
        if (first.isSet(HelpOption)) {
            m_text = programHelp();
            return Outcome::Help;
        }
        return fail(firstParsed ? CliTexts::NoCommand : first.errorText());
    }
    const QString command = positional.front();
    if (!Commands.contains(command))
        return fail(CliTexts::UnknownCommand.arg(command));

    // Second pass: the command's own options.
    QCommandLineParser parser;
    parser.setApplicationDescription(commandDescription(command));
    addCommonOptions(parser);
    parser.addPositionalArgument(command, commandDescription(command));
    if (command == QLatin1String("backup"))
        parser.addOption(BackupOutputOption);
    if (command == QLatin1String("decode")) {
        parser.addOption(DecodeOutputOption);
        parser.addOption(SeparatorOption);
        parser.addPositionalArgument(CliTexts::FileValue, CliTexts::BackupFileArgument);
    }
    if (command == QLatin1String("write") || command == QLatin1String("verify")) {
        parser.addOption(TablesOption);
        parser.addOption(SeparatorOption);
    }
    if (command == QLatin1String("write") || command == QLatin1String("erase") || command == QLatin1String("restore"))
        parser.addOption(VerifyAfterOption);
    if (command == QLatin1String("restore")) {
        parser.addOption(OtherAnalyserOption);
        parser.addPositionalArgument(CliTexts::FileValue, CliTexts::BackupFileArgument);
    }
    if (command == QLatin1String("verify"))
        parser.addPositionalArgument(CliTexts::FileValue, CliTexts::BackupFileArgument, QStringLiteral("[файл]"));
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(HelpOption)) {
        m_text = parser.helpText();
        return Outcome::Help;
    }

    m_request.command = command;
    m_request.yes = parser.isSet(YesOption);
    m_request.port = parser.value(PortOption);
    bool deviceOk = false;
    const uint device = parser.value(DeviceOption).toUInt(&deviceOk);
    if (!deviceOk || device < 1 || device > 0xFFFF)
        return fail(CliTexts::BadDevice);
    m_request.deviceNumber = quint16(device);

    const QStringList rest = parser.positionalArguments().mid(1);
    const int expectedRest = command == QLatin1String("decode") || command == QLatin1String("verify")
                                     || command == QLatin1String("restore")
                                 ? 1
                                 : 0;
    if (rest.size() > expectedRest)
        return fail(CliTexts::ExtraArguments.arg(rest.mid(expectedRest).join(QLatin1Char(' '))));

    const bool needsAnalyser = command != QLatin1String("ports") && command != QLatin1String("decode");
    if (needsAnalyser && m_request.port.isEmpty())
        return fail(CliTexts::NoPort);
    if (command == QLatin1String("backup")) {
        m_request.outputPath = parser.value(BackupOutputOption);
        if (m_request.outputPath.isEmpty())
            return fail(CliTexts::NoOutputFile);
    }
    if (command == QLatin1String("write") || command == QLatin1String("erase") || command == QLatin1String("restore"))
        m_request.verifyAfter = parser.isSet(VerifyAfterOption);
    if (command == QLatin1String("restore")) {
        if (rest.isEmpty())
            return fail(CliTexts::NoBackupFile);
        m_request.inputPath = rest.front();
        m_request.otherAnalyser = parser.isSet(OtherAnalyserOption);
    }
    if (command == QLatin1String("verify")) {
        m_request.verifyTables = parser.isSet(TablesOption);
        if (m_request.verifyTables == !rest.isEmpty())
            return fail(UserTexts::cliNoVerifySource());
        if (!rest.isEmpty())
            m_request.inputPath = rest.front();
    }
    if (command == QLatin1String("write") || command == QLatin1String("verify")) {
        m_request.tablesFolder = parser.value(TablesOption);
        m_request.decimalSeparator =
            parser.isSet(SeparatorOption) ? parser.value(SeparatorOption) : defaultDecimalSeparator;
        if (!isUsableSeparator(m_request.decimalSeparator))
            return fail(CliTexts::BadSeparator);
    }
    if (command == QLatin1String("decode")) {
        if (rest.isEmpty())
            return fail(CliTexts::NoBackupFile);
        m_request.inputPath = rest.front();
        m_request.outputPath = parser.value(DecodeOutputOption);
        if (m_request.outputPath.isEmpty())
            return fail(CliTexts::NoOutputFolder);
        m_request.decimalSeparator =
            parser.isSet(SeparatorOption) ? parser.value(SeparatorOption) : defaultDecimalSeparator;
        if (!isUsableSeparator(m_request.decimalSeparator))
            return fail(CliTexts::BadSeparator);
    }
    return Outcome::Run;
}
