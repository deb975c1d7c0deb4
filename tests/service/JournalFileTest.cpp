// The journal's file: records appended whole and on the disk, read back in order, a line
// that a crash cut short left out and never allowed to swallow the next record, and two
// writers at once losing and mixing nothing.
#include "JournalFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QJsonObject record(int writer, int number)
{
    return {{QStringLiteral("writer"), writer},
            {QStringLiteral("number"), number},
            {QStringLiteral("command"), QStringLiteral("запись")}};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class JournalFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("journal.jsonl")); }

    QTemporaryDir dir;
};

TEST_F(JournalFileTest, AppendsOneCompactLinePerRecordAndReadsThemBackInOrder)
{
    JournalFile journal(path());
    ASSERT_TRUE(journal.append(record(1, 1))) << journal.error().toStdString();
    ASSERT_TRUE(journal.append(record(1, 2))) << journal.error().toStdString();

    EXPECT_EQ(fileBytes(path()),
              QByteArray("{\"command\":\"запись\",\"number\":1,\"writer\":1}\n"
                         "{\"command\":\"запись\",\"number\":2,\"writer\":1}\n"));
    const JournalFile::Reading reading = journal.read();
    EXPECT_EQ(reading.records, (QList<QJsonObject>{record(1, 1), record(1, 2)}));
    EXPECT_EQ(reading.damagedLines, 0);
    EXPECT_TRUE(reading.error.isEmpty());
}

TEST_F(JournalFileTest, LeavesOutALineCutShortAndEndsItBeforeTheNextRecord)
{
    JournalFile journal(path());
    ASSERT_TRUE(journal.append(record(1, 1)));
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("{\"command\":\"зап");
    }
    JournalFile::Reading reading = journal.read();
    EXPECT_EQ(reading.records, QList<QJsonObject>{record(1, 1)});
    EXPECT_EQ(reading.damagedLines, 1);

    ASSERT_TRUE(journal.append(record(1, 2)));
    reading = journal.read();
    EXPECT_EQ(reading.records, (QList<QJsonObject>{record(1, 1), record(1, 2)}));
    EXPECT_EQ(reading.damagedLines, 1);
}

TEST_F(JournalFileTest, ThatCannotBeWrittenSaysWhyAndAMissingOneReadsEmpty)
{
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    JournalFile journal(QDir(blocker.fileName()).filePath(QStringLiteral("journal.jsonl")));

    EXPECT_FALSE(journal.append(record(1, 1)));
    EXPECT_FALSE(journal.error().isEmpty());
    const JournalFile::Reading reading = journal.read();
    EXPECT_TRUE(reading.records.isEmpty());
    EXPECT_EQ(reading.damagedLines, 0);
}

TEST_F(JournalFileTest, IsWhereVIRON7_JOURNALSays)
{
    qputenv("VIRON7_JOURNAL", path().toUtf8());
    EXPECT_EQ(JournalFile::defaultPath(), path());
    qunsetenv("VIRON7_JOURNAL");
    EXPECT_TRUE(JournalFile::defaultPath().endsWith(QStringLiteral("/journal.jsonl")));
}

#ifndef Q_OS_WIN
TEST_F(JournalFileTest, TwoProcessesAppendingAtOnceLoseAndMixNothing)
{
    constexpr int Records = 300;
    pid_t writers[2] = {};
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            JournalFile journal(path());
            for (int number = 0; number < Records; ++number)
                if (!journal.append(record(writer, number)))
                    _exit(1);
            _exit(0);
        }
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const JournalFile::Reading reading = JournalFile(path()).read();
    EXPECT_EQ(reading.damagedLines, 0);
    ASSERT_EQ(reading.records.size(), 2 * Records);
    int next[2] = {0, 0};
    for (const QJsonObject &r : reading.records) {
        const int writer = r.value(QStringLiteral("writer")).toInt();
        EXPECT_EQ(r.value(QStringLiteral("number")).toInt(), next[writer]++);
    }
    EXPECT_EQ(next[0], Records);
    EXPECT_EQ(next[1], Records);
}
#endif

}
