/*
 * Fills the fields of a file name pattern by plain text replacement, in two steps: port and device
 * first, the identity once it has been read. sharedName() makes the same port and device
 * replacements for the whole batch beforehand, to find two analysers that would get one file.
 */
#include "AnalyserFileName.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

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

QString sharedName(const QString &pattern, const QStringList &ports, const QList<quint16> &devices)
{
    // The same file under two spellings of its path is one file; on Windows, whatever
    // the case.
    const auto place = [](const QString &path) {
        // Makes "a.bin" and "./a.bin" the same key; symbolic links are not resolved.
        const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
#ifdef Q_OS_WIN
        return clean.toCaseFolded();
#else
        return clean;
#endif
    };
    QSet<QString> taken;
    for (const QString &port : ports) {
        QString forPort = pattern;
        forPort.replace(PortField, portInFileName(port));
        for (const quint16 device : devices) {
            QString name = forPort;
            name.replace(DeviceField, QString::number(device));
            const QString key = place(name);
            // With "{port}.bin", one port and devices 1 and 2, the second device repeats the name
            // and it is returned as the pattern spells it, not as the key.
            if (taken.contains(key))
                return name;
            taken.insert(key);
        }
    }
    return {};
}

QString portInFileName(const QString &port)
{
    // Made here, not shared: the lanes of a batch call this on threads of their own.
    const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QRegularExpression unsafe(QStringLiteral("[<>:\"|?*\\x00-\\x1f]"));
    QString name = port.section(separators, -1);
    name.replace(unsafe, QStringLiteral("_"));
    // A port that ends in a separator has an empty last part, and "." and ".." would name folders;
    // each becomes "_".
    return name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")
        ? QStringLiteral("_")
        : name;
}

}
