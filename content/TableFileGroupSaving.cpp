#include "TableFileGroupSaving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// One file on its way in: its place, the new bytes beside it, and where the old file
// waits until all are in.
struct Placement
{
    QString target;
    QString incoming;
    QString aside;
    bool hadOld = false;
    bool placed = false;
};

QString reasonOf(const QFile &file)
{
    return file.error() != QFileDevice::NoError
            && file.errorString() != QLatin1String("Unknown error")
        ? file.errorString()
        : QString();
}

// A name beside the target that nothing has yet; hidden, as the program's own.
QString freeNameBeside(const QString &target, const QString &kind)
{
    const QFileInfo info(target);
    for (int n = 0;; ++n) {
        const QString name = info.dir().filePath(QStringLiteral(".%1.%2-%3-%4")
                                                     .arg(info.fileName(), kind)
                                                     .arg(QCoreApplication::applicationPid())
                                                     .arg(n));
        if (!QFileInfo::exists(name))
            return name;
    }
}

TableFileGroupError writeIncoming(Placement &placement, const QByteArray &bytes)
{
    placement.incoming = freeNameBeside(placement.target, QStringLiteral("new"));
    QFile file(placement.incoming);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        placement.incoming.clear();
        return {TableFileGroupError::NotWritten, placement.target, {}, reasonOf(file)};
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = reasonOf(file);
        file.close();
        return {TableFileGroupError::NotWritten, placement.target, {}, reason};
    }
    file.close();
    return {};
}

// Moves the old file aside and the new one into its place.
TableFileGroupError place(Placement &placement)
{
    placement.hadOld = QFileInfo::exists(placement.target);
    if (placement.hadOld) {
        placement.aside = freeNameBeside(placement.target, QStringLiteral("old"));
        QFile old(placement.target);
        if (!old.rename(placement.aside)) {
            placement.hadOld = false;
            return {TableFileGroupError::NotPlaced, placement.target, {}, reasonOf(old)};
        }
    }
    QFile incoming(placement.incoming);
    if (!incoming.rename(placement.target))
        return {TableFileGroupError::NotPlaced, placement.target, {}, reasonOf(incoming)};
    placement.placed = true;
    return {};
}

// Puts back what place() moved; false when an old file stays aside.
bool putBack(Placement &placement)
{
    if (placement.placed && !QFile::remove(placement.target))
        return false;
    placement.placed = false;
    return !placement.hadOld || QFile::rename(placement.aside, placement.target);
}

}

TableFileGroupError SaveTableFileGroup(const QString &folder,
                                       const QList<QPair<QString, QByteArray>> &files,
                                       const std::function<bool()> &stopRequested)
{
    std::vector<Placement> placements(size_t(files.size()));
    const QDir dir(folder);
    TableFileGroupError error;
    for (int i = 0; i < files.size() && error.ok(); ++i) {
        placements[size_t(i)].target = dir.filePath(files[i].first);
        error = writeIncoming(placements[size_t(i)], files[i].second);
    }
    if (error.ok() && stopRequested && stopRequested())
        error = {TableFileGroupError::Stopped, {}, {}, {}};
    for (size_t i = 0; i < placements.size() && error.ok(); ++i)
        error = place(placements[i]);

    if (error.ok()) {
        for (const Placement &placement : placements)
            if (placement.hadOld)
                QFile::remove(placement.aside);
        return error;
    }
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        if (!putBack(*it) && error.kind != TableFileGroupError::OldFileAside)
            error = {TableFileGroupError::OldFileAside, it->target, it->aside, error.systemReason};
        if (!it->incoming.isEmpty() && !it->placed)
            QFile::remove(it->incoming);
    }
    return error;
}
