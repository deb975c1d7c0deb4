#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the port chooser offers once the ports present have been read again: those ports
// in their order, and the port chosen before kept, marked absent, at its place among them
// while it is gone, so that a command on it fails as on any port that cannot be opened
// rather than going to another analyser.
struct PortChooserEntries
{
    struct Entry
    {
        QString name;
        bool present = true;

        bool operator==(const Entry &other) const
        {
            return name == other.name && present == other.present;
        }
        bool operator!=(const Entry &other) const { return !(*this == other); }
    };

    QList<Entry> entries;
    // The entry to choose: the port chosen before, or the first when none was; -1 with
    // no entries.
    int chosen = -1;

    // present: the ports in their order; chosen: empty when none was. On Windows a port
    // present under the chosen name in another letter case is the same port, as Windows
    // names them; elsewhere device nodes differing in case are other ports.
    static PortChooserEntries of(const QStringList &present, const QString &chosen);
};
