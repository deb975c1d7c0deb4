#include "JournalRecord.h"

#include "OutcomeKinds.h"
#include "ProductVersion.h"
#include "TableFileReading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QJsonObject fileObject(const JournalRecord::File &file)
{
    QJsonObject object{{QStringLiteral("file"), file.path}};
    if (!file.sha256.isEmpty())
        object.insert(QStringLiteral("sha256"), hex(file.sha256));
    else
        object.insert(QStringLiteral("missing"), true);
    if (file.edited)
        object.insert(QStringLiteral("edited"), true);
    return object;
}

QJsonObject transferObject(const JournalRecord::Transfer &transfer)
{
    return {{QStringLiteral("bytes"), transfer.bytes},
            {QStringLiteral("sha256"), hex(transfer.sha256)}};
}

// "+03:00": the offset of the local time from UTC at that moment.
QString offsetText(const QDateTime &at)
{
    const int minutes = at.toLocalTime().offsetFromUtc() / 60;
    const int size = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(size / 60, 2, 10, QLatin1Char('0'))
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}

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

QJsonObject JournalRecord::toJson(const QDateTime &at, const QString &program) const
{
    QJsonObject object{
        {QStringLiteral("time"), at.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("offset"), offsetText(at)},
        {QStringLiteral("program"), program},
        {QStringLiteral("programVersion"), QStringLiteral(PRODUCT_VERSION_TEXT)},
        {QStringLiteral("command"), command},
        {QStringLiteral("port"), analyser.port},
        {QStringLiteral("device"), analyser.deviceNumber},
    };
    if (analyserVersion != 0)
        object.insert(QStringLiteral("analyserVersion"), analyserVersion);
    if (!identity.isEmpty())
        object.insert(QStringLiteral("identity"), hex(identity));
    if (!inputs.isEmpty()) {
        QJsonArray files;
        for (const File &file : inputs)
            files.append(fileObject(file));
        object.insert(QStringLiteral("inputs"), files);
    }
    if (output)
        object.insert(QStringLiteral("output"), fileObject(*output));
    if (transfer) {
        const bool read =
            transfer->kind == TransferKind::Read || transfer->kind == TransferKind::IdentityRead;
        object.insert(read ? QStringLiteral("read") : QStringLiteral("sent"),
                      transferObject(*transfer));
    }
    if (planned)
        object.insert(QStringLiteral("planned"), transferObject(*planned));
    object.insert(QStringLiteral("outcome"), JournalOutcomeName(outcome.kind));
    if (!outcome.message.isEmpty())
        object.insert(QStringLiteral("message"), outcome.message);
    object.insert(QStringLiteral("bytesDone"), outcome.bytesDone);
    object.insert(QStringLiteral("bytesTotal"), outcome.bytesTotal);
    if (outcome.possiblyWritten >= 0)
        object.insert(QStringLiteral("possiblyWritten"), outcome.possiblyWritten);
    if (differences)
        object.insert(QStringLiteral("differences"), *differences);
    if (!readBackMessage.isEmpty())
        object.insert(QStringLiteral("readBack"), readBackMessage);
    return object;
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
