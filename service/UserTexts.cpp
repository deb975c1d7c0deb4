#include "UserTexts.h"

#include "BackupFile.h"
#include "CommandOutcome.h"
#include "ProductVersion.h"
#include "ComPort.h"
#include "SerialPortDescription.h"
#include "TableDecoder.h"
#include "TableFileGroupSaving.h"
#include "TableFileReading.h"
#include "TableFileSaving.h"

#include <QDir>

#include <cerrno>
#include <utility>

namespace UserTexts {

namespace {

QString hexId(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
}
#ifndef Q_OS_WIN
// The system's reasons in Russian, by their error number, as the C library words them.
// Qt translates its own few (no access, no such file, too many open files, a full disk)
// with its translation; Windows says them all in the system's own language already.
constexpr std::pair<int, const char *> RussianSystemReasons[] = {
    {EPERM, "Операция не позволена"},
    {EINTR, "Системный вызов прерван"},
    {EIO, "Ошибка ввода-вывода"},
    {ENXIO, "Нет такого устройства или адреса"},
    {EBADF, "Неверный дескриптор файла"},
    {EAGAIN, "Ресурс временно недоступен"},
    {ENOMEM, "Недостаточно памяти"},
    {EBUSY, "Устройство или ресурс заняты"},
    {EEXIST, "Файл уже существует"},
    {EXDEV, "Ссылка между разными файловыми системами"},
    {ENODEV, "Нет такого устройства"},
    {ENOTDIR, "Это не каталог"},
    {EISDIR, "Это каталог"},
    {EINVAL, "Недопустимый аргумент"},
    {ENFILE, "В системе открыто слишком много файлов"},
    {ENOTTY, "Неподходящий вызов управления вводом-выводом для устройства"},
    {ETXTBSY, "Файл занят"},
    {EFBIG, "Файл слишком велик"},
    {EROFS, "Файловая система только для чтения"},
    {EMLINK, "Слишком много ссылок"},
    {EPIPE, "Канал закрыт читающей стороной"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {ENOTEMPTY, "Каталог не пуст"},
    {ELOOP, "Слишком много уровней символьных ссылок"},
    {EDQUOT, "Превышена дисковая квота"},
    {ETIMEDOUT, "Время ожидания истекло"},
};
#endif

QString portOperationFailed(const ComPortError &error)
{
    QString failed;
    switch (error.operation()) {
    case ComPortError::Operation::Purge:
        failed = QStringLiteral("не удалось очистить буферы порта");
        break;
    case ComPortError::Operation::Write:
        failed = QStringLiteral("не удалось передать запрос");
        break;
    case ComPortError::Operation::Read:
        failed = QStringLiteral("не удалось принять ответ");
        break;
    }
    if (!error.reason().isEmpty())
        failed += QStringLiteral(" (%1)").arg(systemReason(error.reason()));
    return failed;
}

// The bytes as stored, for example "56 34 12 00".
QString hexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString intelHexFault(const IntelHexError &error)
{
    switch (error.kind) {
    case IntelHexError::None:
        break;
    case IntelHexError::NoColon:
        return QStringLiteral("запись не начинается с двоеточия");
    case IntelHexError::NotHexDigits:
        return QStringLiteral("в записи не шестнадцатеричные цифры или их нечётное число");
    case IntelHexError::TooShort:
        return QStringLiteral("запись короче пяти байт");
    case IntelHexError::WrongLength:
        return QStringLiteral("длина записи не совпадает с числом байт в ней");
    case IntelHexError::WrongChecksum:
        return QStringLiteral("неверная контрольная сумма");
    case IntelHexError::UnknownType:
        return QStringLiteral("неизвестный тип записи");
    case IntelHexError::EndWithData:
        return QStringLiteral("запись конца файла содержит данные");
    case IntelHexError::WrongAddressRecord:
        return QStringLiteral("запись адреса должна содержать 2 байта");
    case IntelHexError::WrongStartRecord:
        return QStringLiteral("запись точки входа должна содержать 4 байта");
    case IntelHexError::CrossesSegment:
        return QStringLiteral("данные записи пересекают границу 64 КБ");
    case IntelHexError::RepeatedAddress:
        return QStringLiteral("адрес %1 уже задан раньше").arg(error.address);
    case IntelHexError::RefusedAddress:
        return QStringLiteral("адрес %1 вне областей копии градуировки").arg(error.address);
    case IntelHexError::NoEndRecord:
        return QStringLiteral("нет записи конца файла");
    }
    return unexpectedError();
}

}

QStringList portDetails(const SerialPortDescription &port)
{
    QStringList parts;
    if (!port.description.isEmpty())
        parts.append(port.description);
    if (!port.manufacturer.isEmpty())
        parts.append(QStringLiteral("изготовитель: %1").arg(port.manufacturer));
    if (!port.serialNumber.isEmpty())
        parts.append(QStringLiteral("серийный номер: %1").arg(port.serialNumber));
    QStringList ids;
    if (port.vendorId)
        ids.append(QStringLiteral("VID %1").arg(hexId(*port.vendorId)));
    if (port.productId)
        ids.append(QStringLiteral("PID %1").arg(hexId(*port.productId)));
    if (!ids.isEmpty())
        parts.append(QStringLiteral("USB ") + ids.join(QStringLiteral(", ")));
    return parts;
}

QString systemReason(const QString &reason)
{
#ifndef Q_OS_WIN
    // Qt gives the C library's words, in English unless the locale has them in Russian:
    // found by comparing with the words Qt gives for each number here.
    for (const auto &[number, russian] : RussianSystemReasons)
        if (reason == qt_error_string(number))
            return QString::fromUtf8(russian);
#endif
    return reason;
}

QString byteDifference(int address, quint8 analyser, quint8 expected)
{
    return QStringLiteral("%1: в приборе %2, ожидается %3")
        .arg(address)
        .arg(hexBytes(QByteArray(1, char(analyser))), hexBytes(QByteArray(1, char(expected))));
}

QString verifyOtherAnalyser(const QByteArray &target, const QByteArray &backedUp)
{
    return QStringLiteral("Копия снята с другого прибора: идентификатор прибора %1, в копии %2")
        .arg(hexBytes(target), hexBytes(backedUp));
}

QString otherAnalyser(const QByteArray &target, const QByteArray &backedUp)
{
    return verifyOtherAnalyser(target, backedUp)
        + QStringLiteral("; в прибор ничего не записано. Чтобы записать её в этот прибор, "
                         "укажите --other-analyser");
}

QString journalColumnTime()
{
    return QStringLiteral("Время");
}

QString journalColumnOffset()
{
    return QStringLiteral("Смещение от UTC");
}

QString journalColumnUtcTime()
{
    return QStringLiteral("Время UTC");
}

QString journalColumnProgram()
{
    return QStringLiteral("Программа");
}

QString journalColumnProgramVersion()
{
    return QStringLiteral("Версия программы");
}

QString journalColumnUser()
{
    return QStringLiteral("Пользователь");
}

QString journalColumnComputer()
{
    return QStringLiteral("Компьютер");
}

QString journalColumnCommand()
{
    return QStringLiteral("Команда");
}

QString journalColumnPort()
{
    return QStringLiteral("Порт");
}

QString journalColumnDevice()
{
    return QStringLiteral("Прибор");
}

QString journalColumnVersion()
{
    return QStringLiteral("Версия");
}

QString journalColumnAnalyserVersion()
{
    return QStringLiteral("Версия прибора");
}

QString journalColumnIdentity()
{
    return QStringLiteral("Идентификатор");
}

QString journalColumnFiles()
{
    return QStringLiteral("Файлы");
}

QString journalColumnOutput()
{
    return QStringLiteral("Файл копии");
}

QString journalColumnTransfer()
{
    return QStringLiteral("Передача");
}

QString journalColumnBytes()
{
    return QStringLiteral("Байт");
}

QString journalColumnSha256()
{
    return QStringLiteral("SHA-256 байт");
}

QString journalColumnOutcome()
{
    return QStringLiteral("Исход");
}

QString journalColumnSaid()
{
    return QStringLiteral("Итог");
}

QString journalColumnBytesDone()
{
    return QStringLiteral("Выполнено байт");
}

QString journalColumnBytesTotal()
{
    return QStringLiteral("Всего байт");
}

QString journalColumnDifferences()
{
    return QStringLiteral("Различий");
}

QString journalColumnPlannedBytes()
{
    return QStringLiteral("Запланировано байт");
}

QString journalColumnPlannedSha256()
{
    return QStringLiteral("SHA-256 запланированных байт");
}

QString journalColumnPossiblyWritten()
{
    return QStringLiteral("Возможно записан байт по адресу");
}

QString tableFileNotRead(const QString &path, const TableFileReading &reading)
{
    switch (reading.kind) {
    case TableFileReading::Read:
    case TableFileReading::Missing:
        break;
    case TableFileReading::FolderInPlace:
        return cannotOpenFile(path, folderInPlaceOfFile());
    case TableFileReading::NotARegularFile:
        return cannotOpenFile(path, notARegularFile());
    case TableFileReading::NotOpened:
        return cannotOpenFile(path, reading.systemReason);
    case TableFileReading::NotRead:
        return cannotReadFile(path, reading.systemReason);
    }
    return unexpectedError();
}

QString commandLineMessage(const CommandOutcome &outcome)
{
    const bool reads = outcome.transfer == TransferKind::Read;
    switch (outcome.kind) {
    case OutcomeKind::Stopped:
        // A stop without a transfer (placing files) says its own words.
        if (outcome.bytesTotal == 0)
            return outcome.message;
        return reads ? readInterrupted(outcome.bytesDone, outcome.bytesTotal)
                     : writeInterrupted(outcome.bytesDone, outcome.bytesTotal);
    case OutcomeKind::WriteFailed:
        return writeFailedAfter(outcome.bytesDone, outcome.bytesTotal, outcome.possiblyWritten);
    case OutcomeKind::Declined:
        return declined();
    case OutcomeKind::UnrecognisedReply:
        return unrecognisedReply();
    default:
        return outcome.message;
    }
}

QString backupFileError(const BackupFileError &error)
{
    switch (error.kind) {
    case BackupFileError::None:
        break;
    case BackupFileError::BadLine:
        return QStringLiteral("Строка %1: %2")
            .arg(error.badLine.line)
            .arg(intelHexFault(error.badLine));
    case BackupFileError::MissingByte:
        return QStringLiteral("В копии нет байта по адресу %1").arg(error.missingAddress);
    }
    return unexpectedError();
}

QString decodeWarning(const DecodeWarning &warning)
{
    const QString bytes = hexBytes(warning.bytes);
    switch (warning.kind) {
    case DecodeWarning::BlockNotOfServiceMode:
        return QStringLiteral(
                   "Блок градуировки начинается с %1, а не с номера режима 10: он стёрт или не "
                   "записан")
            .arg(bytes);
    case DecodeWarning::CoefficientWithoutText:
        return QStringLiteral("Коэффициенты, строка %1: байты %2 не получаются ни из какого числа; "
                              "записано их точное значение")
            .arg(warning.row)
            .arg(bytes);
    case DecodeWarning::ConstantWithoutText:
        return QStringLiteral("Константы, строка %1: байты %2 не получаются ни из какого числа; "
                              "записано их точное значение")
            .arg(warning.row)
            .arg(bytes);
    case DecodeWarning::MaskHasExtraBits:
        return QStringLiteral("В маске показателей %1 установлены биты сверх 27 показателей; они "
                              "не сохранятся")
            .arg(bytes);
    case DecodeWarning::MaskCopiesDiffer:
        return QStringLiteral(
                   "Маска показателей %1 не совпадает с её копией в блоке градуировки %2; взята "
                   "маска")
            .arg(bytes, hexBytes(warning.copyBytes));
    }
    return unexpectedError();
}

QString tableFileSaveError(const TableFileSaveError &error)
{
    QString why;
    switch (error.kind) {
    case TableFileSaveError::None:
        return {};
    case TableFileSaveError::NotCreated:
        why = QStringLiteral("не удалось создать новый файл в его папке; файл оставлен как был");
        break;
    case TableFileSaveError::ReadOnly:
        why = QStringLiteral("файл защищён от записи; он оставлен как был");
        break;
    case TableFileSaveError::NotWritten:
        why = QStringLiteral("новое содержимое не записано целиком (возможно, диск заполнен); "
                             "файл оставлен как был");
        break;
    case TableFileSaveError::NotReplaced:
        why = QStringLiteral("не удалось заменить файл новым; файл оставлен как был");
        break;
    case TableFileSaveError::NotRewritten:
        why = QStringLiteral("не удалось переписать файл (возможно, диск заполнен); прежнее "
                             "содержимое восстановлено");
        break;
    case TableFileSaveError::OldBytesLost:
        why = QStringLiteral("не удалось переписать файл, и прежнее содержимое восстановить не "
                             "удалось: проверьте файл");
        break;
    }
    if (!error.systemReason.isEmpty())
        why += QStringLiteral(" (%1)").arg(systemReason(error.systemReason));
    return why;
}

QString tableFileGroupError(const TableFileGroupError &error)
{
    const QString path = QDir::toNativeSeparators(error.fileName);
    const QString reason = error.systemReason.isEmpty()
        ? QString()
        : QStringLiteral(" (%1)").arg(systemReason(error.systemReason));
    const QString keptAsWas = QStringLiteral("; файлы таблиц в папке оставлены как были");
    switch (error.kind) {
    case TableFileGroupError::None:
        return {};
    case TableFileGroupError::NotWritten:
        return QStringLiteral("Не удалось записать файл %1%2").arg(path, reason) + keptAsWas;
    case TableFileGroupError::NotPlaced:
        return QStringLiteral("Не удалось поставить на место файл %1%2").arg(path, reason)
            + keptAsWas;
    case TableFileGroupError::OldFileAside:
        return QStringLiteral(
                   "Не удалось вернуть на место прежний файл %1%2: он лежит под именем %3")
            .arg(path, reason, QDir::toNativeSeparators(error.backupName));
    case TableFileGroupError::Stopped:
        return cliTableFilesNotWrittenInterrupted();
    case TableFileGroupError::Exists:
        return QStringLiteral("Файл %1 уже есть, он не заменён").arg(path) + keptAsWas;
    case TableFileGroupError::NotReplaceable:
        return QStringLiteral("Файл %1 нельзя заменить: это не обычный файл или он только для "
                              "чтения")
                   .arg(path)
            + keptAsWas;
    }
    return unexpectedError();
}

QString programVersion(const QString &program)
{
    return QStringLiteral("%1 %2").arg(program, QStringLiteral(PRODUCT_VERSION_TEXT));
}

QString versionQueryPortError(const QString &port, const ComPortError &error)
{
    return QStringLiteral("Ошибка порта %1 при запросе версии прибора: %2")
        .arg(port, portOperationFailed(error));
}

QString messageFor(const std::exception &error)
{
    if (const auto *portError = dynamic_cast<const ComPortError *>(&error))
        return QStringLiteral("Ошибка последовательного порта: %1")
            .arg(portOperationFailed(*portError));
    return QString::fromUtf8(error.what());
}

}
