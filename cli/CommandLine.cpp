#include "CommandLine.h"

#include "CommandTable.h"
#include "UserTexts.h"

#include <QCommandLineParser>
#include <QTextCodec>

#include <vector>

namespace {

// The options of the program itself, and those of the commands that it must know to tell
// an option's value from the command's name.
void addEveryOption(QCommandLineParser &parser)
{
    const CliOptionSet &options = CliOptions();
    parser.addOptions(
        {options.port, options.device, options.json, options.yes, options.help, options.version});
    QStringList added{QStringLiteral("p"), QStringLiteral("d"), QStringLiteral("y")};
    for (const CliCommandSpec &command : CliCommandTable())
        for (const QCommandLineOption &option : command.options)
            if (!added.contains(option.names().front())) {
                added.append(option.names().front());
                parser.addOption(option);
            }
}

QString programHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(UserTexts::cliProgramDescription());
    parser.addOptions({CliOptions().json, CliOptions().help, CliOptions().version});
    parser.addPositionalArgument(UserTexts::cliCommandArgument(), UserTexts::cliCommandList());
    return parser.helpText();
}

// The command's parser: its name, its own options and the common ones it takes.
void describe(QCommandLineParser &parser, const CliCommandSpec &command)
{
    const CliOptionSet &options = CliOptions();
    parser.setApplicationDescription(command.description);
    parser.addOptions({options.json, options.help});
    if (command.needsPort)
        parser.addOptions({options.port, options.device});
    if (command.changesAnalyser)
        parser.addOption(options.yes);
    parser.addOptions(command.options);
    parser.addPositionalArgument(command.name, command.description);
    if (command.backupFile == CliCommandSpec::BackupFile::Required)
        parser.addPositionalArgument(UserTexts::cliFileValue(), UserTexts::cliBackupFile());
    if (command.backupFile == CliCommandSpec::BackupFile::Optional)
        parser.addPositionalArgument(UserTexts::cliFileValue(),
                                     UserTexts::cliBackupFile(),
                                     UserTexts::cliOptionalFileSyntax());
}

// A device number from 1 to 65535.
bool readDevice(const QString &text, quint16 &device)
{
    bool ok = false;
    const uint number = text.toUInt(&ok);
    if (!ok || number < 1 || number > 0xFFFF)
        return false;
    device = quint16(number);
    return true;
}

// "5" or "5-8" into the list.
bool readDeviceRange(const QString &text, QList<quint16> &devices)
{
    const QStringList ends = text.split(QLatin1Char('-'));
    quint16 first = 0;
    quint16 last = 0;
    if (ends.size() > 2 || !readDevice(ends.front().trimmed(), first)
        || !readDevice(ends.back().trimmed(), last) || last < first)
        return false;
    for (uint device = first; device <= last; ++device)
        devices.append(quint16(device));
    return true;
}

// -d as given, once or more: a number, or numbers and ranges with commas between.
QString readDevices(const QStringList &values, QList<quint16> &devices)
{
    const QString all = values.join(QLatin1Char(','));
    quint16 one = 0;
    if (values.size() == 1 && !all.contains(QLatin1Char(',')) && readDevice(all, one)) {
        devices = {one};
        return {};
    }
    const bool looksListed = all.contains(QLatin1Char(',')) || all.contains(QLatin1Char('-'));
    devices.clear();
    for (const QString &part : all.split(QLatin1Char(',')))
        if (!readDeviceRange(part, devices))
            return looksListed ? UserTexts::cliBadDeviceList() : UserTexts::cliBadDevice();
    // One flag per possible number: a list of all 65535 is checked at once.
    std::vector<bool> given(0x10000, false);
    for (const quint16 device : std::as_const(devices)) {
        if (given[device])
            return UserTexts::cliRepeatedDevice(device);
        given[device] = true;
    }
    return {};
}

// -p as given, once or more, each a name or names with commas between.
QString readPorts(const QStringList &values, QStringList &ports)
{
    ports.clear();
    for (const QString &value : values)
        for (const QString &part : value.split(QLatin1Char(','))) {
            const QString port = part.trimmed();
            if (port.isEmpty())
                return UserTexts::cliEmptyPortName();
            // COM3 and com3 are one port on Windows.
            if (ports.contains(port, Qt::CaseInsensitive))
                return UserTexts::cliRepeatedPort(port);
            ports.append(port);
        }
    return {};
}

bool takes(const CliCommandSpec &command, const QCommandLineOption &option)
{
    for (const QCommandLineOption &own : command.options)
        if (own.names() == option.names())
            return true;
    return false;
}

// A separator the cell conversion can tell from the rest of a number and that a table
// file in code page 1251 can hold.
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
    m_command = nullptr;
    m_request = CliRequest();
    m_text.clear();

    // First pass: the command's name, wherever it stands.
    QCommandLineParser first;
    addEveryOption(first);
    const bool firstParsed = first.parse(arguments);
    m_request.json = first.isSet(CliOptions().json);
    const QStringList positional = first.positionalArguments();
    if (positional.isEmpty()) {
        if (first.isSet(CliOptions().help)) {
            m_text = programHelp();
            return Outcome::Help;
        }
        if (first.isSet(CliOptions().version)) {
            m_text = UserTexts::programVersion(QStringLiteral("viron7-cli"));
            return Outcome::Version;
        }
        return fail(firstParsed ? UserTexts::cliNoCommand() : first.errorText());
    }
    m_command = FindCliCommand(positional.front());
    if (!m_command)
        return fail(UserTexts::cliUnknownCommand(positional.front()));
    return parseCommand(arguments, defaultDecimalSeparator);
}

QString CommandLine::readJournalQuery(const QCommandLineParser &parser)
{
    const CliOptionSet &options = CliOptions();
    JournalQuery &query = m_request.journalQuery;
    if (parser.isSet(options.deviceFilter)) {
        quint16 device = 0;
        if (!readDevice(parser.value(options.deviceFilter), device))
            return UserTexts::cliBadDevice();
        query.device = device;
    }
    query.port = parser.value(options.portFilter);
    query.user = parser.value(options.userFilter);
    query.computer = parser.value(options.computerFilter);
    if (parser.isSet(options.identity)) {
        query.identity = JournalQuery::identityFrom(parser.value(options.identity));
        if (query.identity.isEmpty())
            return UserTexts::cliBadIdentity();
    }
    if (parser.isSet(options.since)) {
        query.since = JournalQuery::sinceFrom(parser.value(options.since));
        if (!query.since.isValid())
            return UserTexts::cliBadSince();
    }
    if (parser.isSet(options.csv) && m_request.json)
        return UserTexts::cliJsonAndCsv();
    m_request.outputPath = parser.value(options.csv);
    return {};
}

CommandLine::Outcome CommandLine::parseCommand(const QStringList &arguments,
                                               const QString &defaultDecimalSeparator)
{
    const CliOptionSet &options = CliOptions();
    const CliCommandSpec &command = *m_command;
    QCommandLineParser parser;
    describe(parser, command);
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(options.help)) {
        m_text = parser.helpText();
        return Outcome::Help;
    }

    if (command.needsPort) {
        const QString wrong = readDevices(parser.values(options.device), m_request.devices);
        if (!wrong.isEmpty())
            return fail(wrong);
        m_request.deviceNumber = m_request.devices.front();
    }
    const QStringList rest = parser.positionalArguments().mid(1);
    const int files = command.backupFile == CliCommandSpec::BackupFile::None ? 0 : 1;
    if (rest.size() > files)
        return fail(UserTexts::cliExtraArguments(rest.mid(files)));
    if (command.needsPort) {
        if (parser.value(options.port).isEmpty())
            return fail(UserTexts::cliNoPort());
        const QString wrong = readPorts(parser.values(options.port), m_request.ports);
        if (!wrong.isEmpty())
            return fail(wrong);
        m_request.port = m_request.ports.front();
        if (m_request.isBatch() && !command.batches)
            return fail(UserTexts::cliOneAnalyserOnly(command.name));
    }
    m_request.inputPath = rest.value(0);
    if (command.backupFile == CliCommandSpec::BackupFile::Required && rest.isEmpty())
        return fail(UserTexts::cliNoBackupFile());

    m_request.yes = command.changesAnalyser && parser.isSet(options.yes);
    if (takes(command, options.backupOutput) || takes(command, options.tablesOutput))
        m_request.outputPath = parser.value(QStringLiteral("o"));
    m_request.force = takes(command, options.force) && parser.isSet(options.force);
    m_request.verifyAfter =
        takes(command, options.verifyAfter) && parser.isSet(options.verifyAfter);
    m_request.otherAnalyser =
        takes(command, options.otherAnalyser) && parser.isSet(options.otherAnalyser);
    if (takes(command, options.tables)) {
        m_request.verifyTables = parser.isSet(options.tables);
        m_request.tablesFolder = parser.value(options.tables);
    }
    const QString missing = command.missing ? command.missing(m_request) : QString();
    if (!missing.isEmpty())
        return fail(missing);
    if (takes(command, options.csv)) {
        const QString wrong = readJournalQuery(parser);
        if (!wrong.isEmpty())
            return fail(wrong);
    }
    if (takes(command, options.decimalSeparator)) {
        m_request.decimalSeparator = parser.isSet(options.decimalSeparator)
            ? parser.value(options.decimalSeparator)
            : defaultDecimalSeparator;
        if (!isUsableSeparator(m_request.decimalSeparator))
            return fail(UserTexts::cliBadSeparator());
    }
    return Outcome::Run;
}
