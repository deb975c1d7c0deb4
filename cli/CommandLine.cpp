#include "CommandLine.h"

#include "UserTexts.h"

#include <QCommandLineParser>
#include <QTextCodec>

namespace {

const QStringList Commands{QStringLiteral("ports"),
                           QStringLiteral("version"),
                           QStringLiteral("backup"),
                           QStringLiteral("decode"),
                           QStringLiteral("write"),
                           QStringLiteral("erase"),
                           QStringLiteral("verify"),
                           QStringLiteral("restore")};

const QCommandLineOption PortOption({QStringLiteral("p"), QStringLiteral("port")},
                                    UserTexts::cliPortOption(), UserTexts::cliPortValue());
const QCommandLineOption DeviceOption({QStringLiteral("d"), QStringLiteral("device")},
                                      UserTexts::cliDeviceOption(), UserTexts::cliDeviceValue(),
                                      QStringLiteral("1"));
const QCommandLineOption JsonOption(QStringLiteral("json"), UserTexts::cliJsonOption());
const QCommandLineOption YesOption({QStringLiteral("y"), QStringLiteral("yes")},
                                   UserTexts::cliYesOption());
const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    UserTexts::cliHelpOption());
const QCommandLineOption VersionOption(QStringLiteral("version"), UserTexts::cliVersionOption());
const QCommandLineOption BackupOutputOption(QStringLiteral("o"), UserTexts::cliOutputFileOption(),
                                            UserTexts::cliFileValue());
const QCommandLineOption DecodeOutputOption(QStringLiteral("o"), UserTexts::cliOutputFolderOption(),
                                            UserTexts::cliFolderValue());
const QCommandLineOption TablesOption(QStringLiteral("tables"), UserTexts::cliTablesOption(),
                                      UserTexts::cliFolderValue(), QStringLiteral("."));
const QCommandLineOption VerifyAfterOption(QStringLiteral("verify"),
                                           UserTexts::cliVerifyAfterOption());
const QCommandLineOption OtherAnalyserOption(QStringLiteral("other-analyser"),
                                             UserTexts::cliOtherAnalyserOption());
const QCommandLineOption ForceOption(QStringLiteral("force"), UserTexts::cliForceOption());
const QCommandLineOption SeparatorOption(QStringLiteral("decimal-separator"),
                                         UserTexts::cliSeparatorOption(),
                                         UserTexts::cliSeparatorValue());

void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOptions({PortOption, DeviceOption, JsonOption, YesOption, HelpOption});
}

QString commandDescription(const QString &command)
{
    if (command == QLatin1String("ports"))
        return UserTexts::cliPortsDescription();
    if (command == QLatin1String("version"))
        return UserTexts::cliVersionDescription();
    if (command == QLatin1String("backup"))
        return UserTexts::cliBackupDescription();
    if (command == QLatin1String("write"))
        return UserTexts::cliWriteDescription();
    if (command == QLatin1String("erase"))
        return UserTexts::cliEraseDescription();
    if (command == QLatin1String("verify"))
        return UserTexts::cliVerifyDescription();
    if (command == QLatin1String("restore"))
        return UserTexts::cliRestoreDescription();
    return UserTexts::cliDecodeDescription();
}

// A separator the cell conversion can tell from the rest of a number and that a table
// file in code page 1251 can hold.
QString programHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(UserTexts::cliProgramDescription());
    addCommonOptions(parser);
    parser.addOption(VersionOption);
    parser.addPositionalArgument(UserTexts::cliCommandArgument(), UserTexts::cliCommandList());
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

CommandLine::Outcome CommandLine::parse(const QStringList &arguments,
                                        const QString &defaultDecimalSeparator)
{
    m_request = CliRequest();
    m_text.clear();

    // First pass: the common options and the command's name, wherever they stand.
    QCommandLineParser first;
    first.setApplicationDescription(UserTexts::cliProgramDescription());
    addCommonOptions(first);
    first.addOptions({BackupOutputOption,
                      SeparatorOption,
                      TablesOption,
                      VerifyAfterOption,
                      OtherAnalyserOption,
                      ForceOption,
                      VersionOption});
    first.addPositionalArgument(UserTexts::cliCommandArgument(), UserTexts::cliCommandList());
    const bool firstParsed = first.parse(arguments);
    m_request.json = first.isSet(JsonOption);
    const QStringList positional = first.positionalArguments();
    if (positional.isEmpty()) {
        if (first.isSet(HelpOption)) {
            m_text = programHelp();
            return Outcome::Help;
        }
        if (first.isSet(VersionOption)) {
            m_text = UserTexts::programVersion(QStringLiteral("viron7-cli"));
            return Outcome::Version;
        }
        return fail(firstParsed ? UserTexts::cliNoCommand() : first.errorText());
    }
    const QString command = positional.front();
    if (!Commands.contains(command))
        return fail(UserTexts::cliUnknownCommand().arg(command));

    // Second pass: the command's own options.
    QCommandLineParser parser;
    parser.setApplicationDescription(commandDescription(command));
    addCommonOptions(parser);
    parser.addPositionalArgument(command, commandDescription(command));
    if (command == QLatin1String("backup")) {
        parser.addOption(BackupOutputOption);
        parser.addOption(ForceOption);
    }
    if (command == QLatin1String("decode")) {
        parser.addOption(DecodeOutputOption);
        parser.addOption(ForceOption);
        parser.addOption(SeparatorOption);
        parser.addPositionalArgument(UserTexts::cliFileValue(), UserTexts::cliBackupFileArgument());
    }
    if (command == QLatin1String("write") || command == QLatin1String("verify")) {
        parser.addOption(TablesOption);
        parser.addOption(SeparatorOption);
    }
    if (command == QLatin1String("write") || command == QLatin1String("erase")
        || command == QLatin1String("restore"))
        parser.addOption(VerifyAfterOption);
    if (command == QLatin1String("restore")) {
        parser.addOption(OtherAnalyserOption);
        parser.addPositionalArgument(UserTexts::cliFileValue(), UserTexts::cliBackupFileArgument());
    }
    if (command == QLatin1String("verify"))
        parser.addPositionalArgument(UserTexts::cliFileValue(),
                                     UserTexts::cliBackupFileArgument(),
                                     QStringLiteral("[файл]"));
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
        return fail(UserTexts::cliBadDevice());
    m_request.deviceNumber = quint16(device);

    const QStringList rest = parser.positionalArguments().mid(1);
    const int expectedRest = command == QLatin1String("decode")
            || command == QLatin1String("verify") || command == QLatin1String("restore")
        ? 1
        : 0;
    if (rest.size() > expectedRest)
        return fail(
            UserTexts::cliExtraArguments().arg(rest.mid(expectedRest).join(QLatin1Char(' '))));

    const bool needsAnalyser =
        command != QLatin1String("ports") && command != QLatin1String("decode");
    if (needsAnalyser && m_request.port.isEmpty())
        return fail(UserTexts::cliNoPort());
    if (command == QLatin1String("backup") || command == QLatin1String("decode"))
        m_request.force = parser.isSet(ForceOption);
    if (command == QLatin1String("backup")) {
        m_request.outputPath = parser.value(BackupOutputOption);
        if (m_request.outputPath.isEmpty())
            return fail(UserTexts::cliNoOutputFile());
    }
    if (command == QLatin1String("write") || command == QLatin1String("erase")
        || command == QLatin1String("restore"))
        m_request.verifyAfter = parser.isSet(VerifyAfterOption);
    if (command == QLatin1String("restore")) {
        if (rest.isEmpty())
            return fail(UserTexts::cliNoBackupFile());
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
            return fail(UserTexts::cliBadSeparator());
    }
    if (command == QLatin1String("decode")) {
        if (rest.isEmpty())
            return fail(UserTexts::cliNoBackupFile());
        m_request.inputPath = rest.front();
        m_request.outputPath = parser.value(DecodeOutputOption);
        if (m_request.outputPath.isEmpty())
            return fail(UserTexts::cliNoOutputFolder());
        m_request.decimalSeparator =
            parser.isSet(SeparatorOption) ? parser.value(SeparatorOption) : defaultDecimalSeparator;
        if (!isUsableSeparator(m_request.decimalSeparator))
            return fail(UserTexts::cliBadSeparator());
    }
    return Outcome::Run;
}
