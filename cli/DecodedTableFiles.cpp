/*
 * Saves decoded tables as a group of three files, and tells a caller beforehand which of them
 * exist and which cannot be replaced. Saving makes the folder, hands all three texts to
 * SaveTableFileGroup and, if that fails or is stopped, removes the folders made for it. The two
 * queries go over the same three names and change nothing on disk.
 */
#include "DecodedTableFiles.h"

#include "CliTexts.h"
#include "TableFileFormat.h"
#include "UserTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QStringList TableFileNames{CoefficientsFileName, ConstantsFileName, DisplayFileName};

// The folders that making this one would make, innermost first.
QStringList missingFolders(const QString &folder)
{
    // If /data exists, /data/a/b gives /data/a/b and then /data/a.
    QStringList missing;
    for (QFileInfo info(QDir(folder).absolutePath()); !info.exists();
         info = QFileInfo(info.absolutePath())) {
        missing.append(info.absoluteFilePath());
        // A root is its own parent, so a root that does not exist, such as an absent drive, would
        // otherwise keep the loop going forever.
        if (info.isRoot())
            break;
    }
    return missing;
}

}

CommandOutcome WriteDecodedTableFiles(const DecodedTables &tables, const QString &folder,
                                      ExistingTableFile existing,
                                      const std::function<bool()> &stopRequested)
{
    // This has to be noted before mkpath, after which nothing would be missing. The
    // innermost-first order matters for the clean-up, as rmdir removes only empty folders.
    const QStringList made = missingFolders(folder);
    if (!QDir().mkpath(folder))
        return {OutcomeKind::FileFailed,
                UserTexts::folderNotMade(QDir::toNativeSeparators(folder))};
    const TableFileGroupError error =
        SaveTableFileGroup(folder,
                           {{CoefficientsFileName, WriteTableLines(tables.coefficients)},
                            {ConstantsFileName, WriteTableLines(tables.constants)},
                            {DisplayFileName, WriteTableLines(tables.display)}},
                           existing,
                           stopRequested);
    if (error.ok())
        return {};
    // The folder as it was: without the folders made for it either.
    for (const QString &path : made)
        QDir().rmdir(path);
    return {error.kind == TableFileGroupError::Stopped ? OutcomeKind::Stopped
                                                       : OutcomeKind::FileFailed,
            CliTexts::tableFileGroupError(error)};
}

QStringList ExistingTableFiles(const QString &folder)
{
    QStringList existing;
    const QDir dir(folder);
    std::copy_if(TableFileNames.begin(),
                 TableFileNames.end(),
                 std::back_inserter(existing),
                 [&dir](const QString &name) {
                     const QFileInfo info(dir.filePath(name));
                     // exists() follows a link to its target, so a link to nothing counts as
                     // absent and needs the second test.
                     return info.exists() || info.isSymLink();
                 });
    return existing;
}

QStringList UnreplaceableTableFiles(const QString &folder)
{
    QStringList kept;
    const QDir dir(folder);
    for (const QString &name : TableFileNames) {
        const QFileInfo info(dir.filePath(name));
        // The order decides the wording: a folder is no regular file either, so its own text must
        // come before the general one. A name that is simply absent falls through to the empty
        // string and is not listed.
        const QString why = info.isSymLink() && !info.exists() ? CliTexts::danglingLink()
            : info.isDir()                                     ? UserTexts::folderInPlaceOfFile()
            : info.exists() && !info.isFile()                  ? UserTexts::notARegularFile()
            : info.exists() && !info.isWritable()              ? CliTexts::readOnlyFile()
                                                               : QString();
        if (!why.isEmpty())
            kept.append(QStringLiteral("%1: %2").arg(name, why));
    }
    return kept;
}
