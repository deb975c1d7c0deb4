#include "UserTexts.h"

#include "ComPort.h"

namespace UserTexts {

namespace {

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
        failed += QStringLiteral(" (%1)").arg(error.reason());
    return failed;
}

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
