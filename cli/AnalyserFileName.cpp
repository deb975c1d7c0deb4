#include "AnalyserFileName.h"

#include <QRegularExpression>

namespace AnalyserFileName {

QString forAnalyser(const QString &pattern, const QString &port, quint16 device)
{
    QString path = pattern;
    path.replace(PortField, portInFileName(port));
    path.replace(DeviceField, QString::number(device));
    return path;
}

QString withIdentity(const QString &path, const QByteArray &identity)
{
    QString named = path;
    named.replace(IdentityField, QString::fromLatin1(identity.toHex().toUpper()));
    return named;
}

QString portInFileName(const QString &port)
{
    // Made here, not shared: the lanes of a batch call this on threads of their own.
    const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QRegularExpression unsafe(QStringLiteral("[<>:\"|?*\\x00-\\x1f]"));
    QString name = port.section(separators, -1);
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")
        ? QStringLiteral("_")
        : name;
}

}
