#include "OutcomeKinds.h"

#include <QList>

const QList<OutcomeKindRow> &OutcomeKindRows()
{
    static const QList<OutcomeKindRow> rows{
        {OutcomeKind::Done, "done", ExitStatus::Success},
        {OutcomeKind::Declined, "declined", ExitStatus::Declined},
        {OutcomeKind::Stopped, "stopped", ExitStatus::Interrupted},
        {OutcomeKind::PortNotOpened, "portNotOpened", ExitStatus::PortNotOpened},
        {OutcomeKind::NoAnswer, "noAnswer", ExitStatus::NoAnswer},
        {OutcomeKind::UnrecognisedReply, "unrecognisedReply", ExitStatus::UnrecognisedReply},
        {OutcomeKind::PortLibraryError, "portLibraryError", ExitStatus::PortLibraryError},
        {OutcomeKind::OldVersion, "oldVersion", ExitStatus::VersionMismatch},
        {OutcomeKind::UnreadTableFiles, "unreadTableFiles", ExitStatus::FileFailed},
        {OutcomeKind::NoTablesFolder, "noTablesFolder", ExitStatus::NoTablesFolder},
        {OutcomeKind::FileFailed, "fileFailed", ExitStatus::FileFailed},
        {OutcomeKind::BadBackupFile, "badBackupFile", ExitStatus::BadBackupFile},
        {OutcomeKind::BadTableValue, "badTableValue", ExitStatus::BadTableValue},
        {OutcomeKind::OtherAnalyser, "otherAnalyser", ExitStatus::OtherAnalyser},
        {OutcomeKind::ReadFailed, "readFailed", ExitStatus::ReadFailed},
        {OutcomeKind::WriteFailed, "writeFailed", ExitStatus::WriteFailed},
        {OutcomeKind::Unexpected, "unexpected", ExitStatus::Unexpected},
    };
    return rows;
}

namespace {

const OutcomeKindRow &rowOf(OutcomeKind kind)
{
    const QList<OutcomeKindRow> &rows = OutcomeKindRows();
    for (const OutcomeKindRow &row : rows)
        if (row.kind == kind)
            return row;
    return rows.back();
}

}

QString JournalOutcomeName(OutcomeKind kind)
{
    return QLatin1String(rowOf(kind).journalName);
}

OutcomeKind OutcomeKindNamed(const QString &journalName)
{
    for (const OutcomeKindRow &row : OutcomeKindRows())
        if (journalName == QLatin1String(row.journalName))
            return row.kind;
    return OutcomeKind::Unexpected;
}

ExitStatus exitStatusOf(OutcomeKind kind)
{
    return rowOf(kind).exitStatus;
}
