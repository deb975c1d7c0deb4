#include "JournalRecord.h"

#include "OutcomeKinds.h"
#include "TableFileReading.h"
#include "UserTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The keys of a journal's line. Their names are a file format: never changed once written.
namespace Key {
constexpr QLatin1String Time("time");
constexpr QLatin1String Offset("offset");
constexpr QLatin1String Program("program");
constexpr QLatin1String ProgramVersion("programVersion");
constexpr QLatin1String User("user");
constexpr QLatin1String Computer("computer");
constexpr QLatin1String Command("command");
constexpr QLatin1String Port("port");
constexpr QLatin1String Device("device");
constexpr QLatin1String AnalyserVersion("analyserVersion");
constexpr QLatin1String Identity("identity");
constexpr QLatin1String Inputs("inputs");
constexpr QLatin1String Output("output");
constexpr QLatin1String Read("read");
constexpr QLatin1String Sent("sent");
constexpr QLatin1String Planned("planned");
constexpr QLatin1String Outcome("outcome");
constexpr QLatin1String Message("message");
constexpr QLatin1String BytesDone("bytesDone");
constexpr QLatin1String BytesTotal("bytesTotal");
constexpr QLatin1String PossiblyWritten("possiblyWritten");
constexpr QLatin1String Differences("differences");
constexpr QLatin1String ReadBack("readBack");
// Of a file.
constexpr QLatin1String File("file");
constexpr QLatin1String Sha256("sha256");
constexpr QLatin1String Missing("missing");
constexpr QLatin1String Edited("edited");
// Of a transfer.
constexpr QLatin1String Bytes("bytes");
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QByteArray fromHex(const QJsonValue &value)
{
    return QByteArray::fromHex(value.toString().toLatin1());
}

QJsonObject fileObject(const JournalRecord::File &file)
{
    QJsonObject object;
    object.insert(Key::File, file.path);
    if (!file.sha256.isEmpty())
        object.insert(Key::Sha256, hex(file.sha256));
    else
        object.insert(Key::Missing, true);
    if (file.edited)
        object.insert(Key::Edited, true);
    return object;
}

JournalRecord::File fileOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return {object.value(Key::File).toString(),
            object.value(Key::Missing).toBool() ? QByteArray() : fromHex(object.value(Key::Sha256)),
            object.value(Key::Edited).toBool()};
}

QJsonObject transferObject(const JournalRecord::Transfer &transfer)
{
    QJsonObject object;
    object.insert(Key::Bytes, transfer.bytes);
    object.insert(Key::Sha256, hex(transfer.sha256));
    return object;
}

JournalRecord::Transfer transferOf(TransferKind kind, const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return {kind, object.value(Key::Bytes).toInt(), fromHex(object.value(Key::Sha256))};
}

// The moment of a line: its UTC time at its offset; an offset that cannot be read is none.
QDateTime timeOf(const QJsonObject &line)
{
    const QDateTime utc =
        QDateTime::fromString(line.value(Key::Time).toString(), Qt::ISODateWithMs);
    static const QRegularExpression offset(QStringLiteral("^([+-])([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch parts = offset.match(line.value(Key::Offset).toString());
    if (!utc.isValid() || !parts.hasMatch())
        return utc;
    const int seconds = (parts.captured(2).toInt() * 60 + parts.captured(3).toInt()) * 60;
    return utc.toOffsetFromUtc(parts.captured(1) == QLatin1String("-") ? -seconds : seconds);
}

}

QString JournalRecord::Stamp::offset() const
{
    if (!time.isValid())
        return {};
    const int minutes = time.offsetFromUtc() / 60;
    const int size = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(size / 60, 2, 10, QLatin1Char('0'))
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}

JournalRecord::File JournalRecord::File::of(const QString &path)
{
    File file{QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), {}, false};
    QFile opened(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (QFileInfo(path).isFile() && opened.open(QIODevice::ReadOnly) && hash.addData(&opened))
        file.sha256 = hash.result();
    return file;
}

QJsonObject JournalRecord::toJson() const
{
    QJsonObject object;
    object.insert(Key::Time, stamp.time.toUTC().toString(Qt::ISODateWithMs));
    object.insert(Key::Offset, stamp.offset());
    object.insert(Key::Program, stamp.program);
    object.insert(Key::ProgramVersion, stamp.programVersion);
    object.insert(Key::User, stamp.user);
    object.insert(Key::Computer, stamp.computer);
    object.insert(Key::Command, command);
    object.insert(Key::Port, analyser.port);
    object.insert(Key::Device, analyser.deviceNumber);
    if (analyserVersion != 0)
        object.insert(Key::AnalyserVersion, analyserVersion);
    if (!identity.isEmpty())
        object.insert(Key::Identity, hex(identity));
    if (!inputs.isEmpty()) {
        QJsonArray files;
        for (const File &file : inputs)
            files.append(fileObject(file));
        object.insert(Key::Inputs, files);
    }
    if (output)
        object.insert(Key::Output, fileObject(*output));
    if (transfer) {
        const bool read =
            transfer->kind == TransferKind::Read || transfer->kind == TransferKind::IdentityRead;
        object.insert(read ? Key::Read : Key::Sent, transferObject(*transfer));
    }
    if (planned)
        object.insert(Key::Planned, transferObject(*planned));
    object.insert(Key::Outcome, JournalOutcomeName(outcome.kind));
    if (!outcome.message.isEmpty())
        object.insert(Key::Message, outcome.message);
    object.insert(Key::BytesDone, outcome.bytesDone);
    object.insert(Key::BytesTotal, outcome.bytesTotal);
    if (outcome.possiblyWritten >= 0)
        object.insert(Key::PossiblyWritten, outcome.possiblyWritten);
    if (differences)
        object.insert(Key::Differences, *differences);
    if (!readBackMessage.isEmpty())
        object.insert(Key::ReadBack, readBackMessage);
    return object;
}

JournalRecord JournalRecord::fromJson(const QJsonObject &line)
{
    JournalRecord record;
    record.stamp = {timeOf(line),
                    line.value(Key::Program).toString(),
                    line.value(Key::ProgramVersion).toString(),
                    line.value(Key::User).toString(),
                    line.value(Key::Computer).toString()};
    record.command = line.value(Key::Command).toString();
    record.analyser = {line.value(Key::Port).toString(), quint16(line.value(Key::Device).toInt())};
    record.reachedAnalyser = true;
    record.analyserVersion = quint8(line.value(Key::AnalyserVersion).toInt());
    record.identity = fromHex(line.value(Key::Identity));
    for (const QJsonValue &file : line.value(Key::Inputs).toArray())
        record.inputs.append(fileOf(file));
    if (line.contains(Key::Output))
        record.output = fileOf(line.value(Key::Output));
    const bool read = line.contains(Key::Read);
    if (read)
        record.transfer = transferOf(TransferKind::Read, line.value(Key::Read));
    else if (line.contains(Key::Sent))
        record.transfer = transferOf(TransferKind::Write, line.value(Key::Sent));
    if (line.contains(Key::Planned))
        record.planned = transferOf(TransferKind::Write, line.value(Key::Planned));
    record.outcome = {OutcomeKindNamed(line.value(Key::Outcome).toString()),
                      line.value(Key::Message).toString(),
                      read ? TransferKind::Read : TransferKind::Write,
                      line.value(Key::BytesDone).toInt(),
                      line.value(Key::BytesTotal).toInt()};
    record.outcome.possiblyWritten = line.value(Key::PossiblyWritten).toInt(-1);
    if (line.contains(Key::Differences))
        record.differences = line.value(Key::Differences).toInt();
    record.readBackMessage = line.value(Key::ReadBack).toString();
    return record;
}

JournalRecord JournalRecord::completed(const CommandOutcome &ended, const QString &told) const
{
    JournalRecord record = *this;
    record.outcome = ended;
    record.outcome.message = told.isEmpty() ? UserTexts::commandLineMessage(ended) : told;
    return record;
}

QList<JournalRecord::File> TableFileInputs(const CalibrationInput &input)
{
    QList<JournalRecord::File> files;
    const ParameterValues *tables[] = {&input.coefficients, &input.constants, &input.display};
    for (qsizetype i = 0; i < input.tableFiles.size() && i < 3; ++i) {
        JournalRecord::File file = JournalRecord::File::of(input.tableFiles[i]);
        const QStringList &sent = tables[i]->values;
        file.edited = ReadTableFile(input.tableFiles[i], int(sent.size())).values != sent;
        files.append(file);
    }
    return files;
}
