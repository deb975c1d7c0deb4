// Each way a command ends, as the journal names it and as viron7-cli's exit status says
// it: both are read by scripts and files written long ago, so today's values are pinned.
#include "OutcomeKinds.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(OutcomeKinds, EachKindHasItsOwnJournalNameAndTodaysExitStatus)
{
    const struct
    {
        OutcomeKind kind;
        const char *journalName;
        int exitStatus;
    } pinned[] = {
        {OutcomeKind::Done, "done", 0},
        {OutcomeKind::Declined, "declined", 16},
        {OutcomeKind::Stopped, "stopped", 8},
        {OutcomeKind::PortNotOpened, "portNotOpened", 3},
        {OutcomeKind::NoAnswer, "noAnswer", 4},
        {OutcomeKind::UnrecognisedReply, "unrecognisedReply", 5},
        {OutcomeKind::PortLibraryError, "portLibraryError", 12},
        {OutcomeKind::OldVersion, "oldVersion", 6},
        {OutcomeKind::UnreadTableFiles, "unreadTableFiles", 9},
        {OutcomeKind::NoTablesFolder, "noTablesFolder", 19},
        {OutcomeKind::FileFailed, "fileFailed", 9},
        {OutcomeKind::BadBackupFile, "badBackupFile", 10},
        {OutcomeKind::BadTableValue, "badTableValue", 14},
        {OutcomeKind::OtherAnalyser, "otherAnalyser", 18},
        {OutcomeKind::ReadFailed, "readFailed", 7},
        {OutcomeKind::WriteFailed, "writeFailed", 13},
        {OutcomeKind::Unexpected, "unexpected", 1},
    };
    // A kind added to the table is pinned here too.
    ASSERT_EQ(std::size(OutcomeKindRows), std::size(pinned));
    QSet<QString> names;
    for (const auto &p : pinned) {
        const QString name = QLatin1String(p.journalName);
        EXPECT_EQ(JournalOutcomeName(p.kind), name);
        EXPECT_EQ(OutcomeKindNamed(name), p.kind) << p.journalName;
        EXPECT_EQ(exitCode(exitStatusOf(p.kind)), p.exitStatus) << p.journalName;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), qsizetype(std::size(pinned)));
    for (const OutcomeKindRow &row : OutcomeKindRows)
        EXPECT_TRUE(names.contains(QLatin1String(row.journalName))) << row.journalName;
}

}
