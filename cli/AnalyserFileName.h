#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A file name given as a pattern for each analyser of a batch: {port} becomes the port's
// name, {device} its device number and {identity} its 20 identity bytes in hex. A name
// without them is every analyser's.
namespace AnalyserFileName {

inline const QString PortField = QStringLiteral("{port}");
inline const QString DeviceField = QStringLiteral("{device}");
inline const QString IdentityField = QStringLiteral("{identity}");

// The pattern with the port and the device number in it; {identity} stays until the
// identity is known.
QString forAnalyser(const QString &pattern, const QString &port, quint16 device);
// ... and the identity.
QString withIdentity(const QString &path, const QByteArray &identity);

// A name that the pattern gives two of these analysers, by their ports and device numbers;
// empty when each gets its own. {identity} stays in the names, as identities are not known
// yet.
QString sharedName(const QString &pattern, const QStringList &ports, const QList<quint16> &devices);

// The port's name as it may stand in a file name: its last part ("/dev/ttyUSB0" gives
// "ttyUSB0", "\\.\COM10" gives "COM10"), any character a file name cannot hold as "_".
QString portInFileName(const QString &port);

}
