#include "FileErrorReason.h"

#include <QFileDevice>

QString FileErrorReason(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return {};
    const QString said = file.errorString();
    // The error code does not tell whether the system gave a reason; Qt's own text for
    // none does, translated the way QIODevice translates it.
    return said == QIODevice::tr("Unknown error") ? QString() : said;
}
