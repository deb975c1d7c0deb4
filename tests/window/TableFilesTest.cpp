#include "FormControls.h"
#include "WindowFixture.h"

#include "ParameterTable.h"
#include "TableFileSaving.h"
#include "TableFiles.h"
#include "UserTexts.h"

#include <QTextCodec>

#include <algorithm>
#include <array>

#ifndef Q_OS_WIN
#include "SmallFilesystem.h"
#include "UnprivilegedScope.h"

#include <sys/stat.h>
#endif

namespace {

QByteArray cp1251(const QString &text)
{
    return QTextCodec::codecForName("windows-1251")->fromUnicode(text);
}

QString fromCp1251(const QByteArray &bytes)
{
    return QTextCodec::codecForName("windows-1251")->toUnicode(bytes);
}

// n lines "v1", "v2", ... each followed by the given line end.
QByteArray numberedLines(int n, const QByteArray &lineEnd = "\r\n")
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "v" + QByteArray::number(i) + lineEnd;
    return bytes;
}

QStringList numberedValues(int n, int rows)
{
    QStringList result;
    for (int row = 1; row <= rows; ++row)
        result.append(row <= n ? QStringLiteral("v%1").arg(row) : QString());
    return result;
}

using TableFiles = WindowFixture;

TEST_F(TableFiles, MissingFilesAreSilentAndLeaveEveryValueEmpty)
{
    makeForm();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    for (StringGrid *grid :
         {controlsOf(form).Kof1Grid, controlsOf(form).TestGrid, controlsOf(form).PokazGrid})
        EXPECT_EQ(values(grid), QStringList(dataRowCount(grid), QString()));
    EXPECT_FALSE(form->LoadColumn(controlsOf(form).TestGrid, ConstantsFileName));
}

struct LoadCase
{
    const char *name;
    QByteArray bytes;
    QStringList expected; // of TestGrid, 16 rows
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoadedFile : public WindowFixture, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadedFile, FillsTheRowsLineByLine)
{
    const LoadCase &c = GetParam();
    writeFile(ConstantsFileName, c.bytes);

    makeForm();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(values(controlsOf(form).TestGrid), c.expected);
    EXPECT_TRUE(form->LoadColumn(controlsOf(form).TestGrid, ConstantsFileName));
    EXPECT_EQ(values(controlsOf(form).TestGrid), c.expected);
}

QStringList withFirstRows(const QStringList &first)
{
    QStringList all = first;
    while (all.size() < 16)
        all.append(QString());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Window, LoadedFile,
    ::testing::Values(
        LoadCase{"Exact", numberedLines(16), numberedValues(16, 16)},
        LoadCase{"Short", numberedLines(5), numberedValues(5, 16)},
        LoadCase{"Long", numberedLines(40), numberedValues(16, 16)},
        LoadCase{"Empty", QByteArray(), numberedValues(0, 16)},
        LoadCase{"LineFeedsOnly", numberedLines(16, "\n"), numberedValues(16, 16)},
        LoadCase{"LastLineWithoutEnd", "a\r\nb", withFirstRows({"a", "b"})},
        LoadCase{"EmptyLinesAndSpaces",
                 "\r\n  x  \r\n\n   ______ \xcf\xee\xea\xe0\xe7\xe0\xf2\xfc\r\n",
                 withFirstRows({"", "  x  ", "", QStringLiteral("   ______ Показать")})},
        LoadCase{"CarriageReturnInsideLine", "a\rb\r\n\r\r\n", withFirstRows({"a\rb", "\r"})},
        LoadCase{"Cyrillic",
                 cp1251(QStringLiteral("Ёлка,ёж №5\r\n")),
                 withFirstRows({QStringLiteral("Ёлка,ёж №5")})},
        LoadCase{"UnassignedByte",
                 "a\x98"
                 "b\r\n",
                 withFirstRows({QStringLiteral("a\u0098b")})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TableFiles, LoadAndSaveGiveTheSameBytesBack)
{
    QByteArray coefficients;
    for (int i = 0; i < 57; ++i)
        coefficients += cp1251(QStringLiteral(" %1,5 коэф ").arg(i)) + "\r\n";
    QByteArray constants = numberedLines(16);
    constants.replace("v3", "");
    QByteArray display;
    for (int i = 0; i < 27; ++i)
        display +=
            cp1251(i % 3 ? QStringLiteral("   Скрыть") : QStringLiteral("   ______ Показать"))
            + "\r\n";
    // Every byte value other than the line ends, code page 1251's unassigned 0x98 too.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            everyByte += char(b);
    constants.replace("v16", everyByte);
    writeFile(CoefficientsFileName, coefficients);
    writeFile(ConstantsFileName, constants);
    writeFile(DisplayFileName, display);

    makeServiceForm();
    form->Button_SaveClick();

    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readFile(CoefficientsFileName), coefficients);
    EXPECT_EQ(readFile(ConstantsFileName), constants);
    EXPECT_EQ(readFile(DisplayFileName), display);
}

TEST_F(TableFiles, SaveWritesExactlyNLinesWithCrLfAndNoByteOrderMark)
{
    writeFile(ConstantsFileName, numberedLines(20, "\n"));
    makeServiceForm();
    setRowValue(controlsOf(form).PokazGrid, 1, QStringLiteral("   ______ Показать"));

    form->Button_SaveClick();

    EXPECT_EQ(readFile(ConstantsFileName), numberedLines(16));
    const QByteArray display = readFile(DisplayFileName);
    EXPECT_TRUE(display.startsWith(cp1251(QStringLiteral("   ______ Показать")) + "\r\n"));
    EXPECT_EQ(display.count("\r\n"), 27);
    EXPECT_EQ(display.size(), 18 + 27 * 2);
    EXPECT_EQ(readFile(CoefficientsFileName), QByteArray("\r\n").repeated(57));
    EXPECT_EQ(fromCp1251(display.left(18)), QStringLiteral("   ______ Показать"));
}

TEST_F(TableFiles, FilesInTheProgramFolderAreNotFoundFromAnotherWorkingFolder)
{
    writeFile(QDir(programFolder()).filePath(ConstantsFileName), numberedLines(16));
    makeServiceForm();

    EXPECT_EQ(values(controlsOf(form).TestGrid), numberedValues(0, 16));
    form->Button_SaveClick();
    EXPECT_EQ(readFile(QDir(workFolder()).filePath(ConstantsFileName)),
              QByteArray("\r\n").repeated(16));
    EXPECT_EQ(readFile(QDir(programFolder()).filePath(ConstantsFileName)), numberedLines(16));
}

// Needs POSIX file permissions.
#ifndef Q_OS_WIN
TEST_F(TableFiles, SaveIntoReadOnlyWorkingFolderShowsErrorAndWritesNothing)
{
    makeServiceForm();
    setRowValue(controlsOf(form).Kof1Grid, 1, QStringLiteral("7"));
    ASSERT_EQ(chmod(QFile::encodeName(workFolder()).constData(), 0555), 0);
    {
        UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.permissionsApply());
        form->Button_SaveClick();
    }
    chmod(QFile::encodeName(workFolder()).constData(), 0700);

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, UserTexts::errorTitle());
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QDir(workFolder()).filePath(CoefficientsFileName)))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("ermission denied")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(rowValue(controlsOf(form).Kof1Grid, 1), QStringLiteral("7"));
}

#endif

TEST_F(TableFiles, FailedSaveKeepsEarlierFilesWholeAndSkipsLaterOnes)
{
    writeFile(DisplayFileName, "old\r\n");
    makeServiceForm();
    setRowValue(controlsOf(form).Kof1Grid, 57, QStringLiteral("last"));
    // Something that is not a file stands where "Тест.txt" would go.
    ASSERT_TRUE(QDir(workFolder()).mkdir(ConstantsFileName));

    form->Button_SaveClick();

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(ConstantsFileName))
        << boxes.boxes[0].text.toStdString();
    const QByteArray coefficients = readFile(CoefficientsFileName);
    EXPECT_EQ(coefficients.count("\r\n"), 57);
    EXPECT_TRUE(coefficients.endsWith("last\r\n"));
    EXPECT_EQ(readFile(DisplayFileName), "old\r\n");
    EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

// A small file system of its own is a Linux matter.
#ifndef Q_OS_WIN
TEST_F(TableFiles, SaveOnAFullDiskKeepsTheFileAndSaysWhyInRussian)
{
    SmallFilesystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system (needs root)";
    CurrentFolderScope onDisk(disk.path());
    const QByteArray old = numberedLines(57);
    writeFile(CoefficientsFileName, old);
    disk.fillLeaving(0);
    makeServiceForm();
    for (int row = 1; row <= 57; ++row)
        setRowValue(controlsOf(form).Kof1Grid, row, QString(100, QLatin1Char('7')));

    form->Button_SaveClick();

    EXPECT_EQ(readFile(CoefficientsFileName), old);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(
        UserTexts::cannotWriteFile(disk.filePath(CoefficientsFileName),
                                   UserTexts::tableFileSaveError(
                                       {TableFileSaveError::NotWritten, QString()}))))
        << boxes.boxes[0].text.toStdString();
}

#endif

// File permissions and the user "nobody" are POSIX matters.
#ifndef Q_OS_WIN
// How a table file's folder and the file itself let the user write.
struct SavePermissionCase
{
    const char *name;
    mode_t folderMode;
    mode_t fileMode;
    enum { Atomic, InPlace, Refused } outcome;
};

void PrintTo(const SavePermissionCase &c, std::ostream *os)
{
    *os << c.name;
}

class SavePermissions : public WindowFixture,
                        public ::testing::WithParamInterface<SavePermissionCase>
{
protected:
    static ino_t inode(const QString &fileName)
    {
        struct stat status = {};
        return stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_ino : 0;
    }
};

TEST_P(SavePermissions, ReplaceTheFileWholeWhereTheyCanAndRewriteItWhereOnlyTheFileIsWritable)
{
    const SavePermissionCase &c = GetParam();
    const QStringList names{CoefficientsFileName, ConstantsFileName, DisplayFileName};
    const QList<QByteArray> before{numberedLines(57), numberedLines(16), numberedLines(27)};
    QList<ino_t> inodes;
    for (int i = 0; i < 3; ++i) {
        writeFile(names[i], before[i]);
        ASSERT_EQ(chmod(QFile::encodeName(names[i]).constData(), c.fileMode), 0);
        inodes.append(inode(names[i]));
    }
    makeServiceForm();
    for (StringGrid *grid :
         {controlsOf(form).Kof1Grid, controlsOf(form).TestGrid, controlsOf(form).PokazGrid})
        setRowValue(grid, 2, QStringLiteral("new"));

    ASSERT_EQ(chmod(QFile::encodeName(workFolder()).constData(), c.folderMode), 0);
    {
        UnprivilegedScope unprivileged;
        if (!unprivileged.permissionsApply())
            GTEST_SKIP() << "runs as root and cannot act as the user \"nobody\", so the "
                            "folder's permissions would not apply";
        form->Button_SaveClick();
    }
    ASSERT_EQ(chmod(QFile::encodeName(workFolder()).constData(), 0700), 0);

    for (int i = 0; i < 3; ++i) {
        QByteArray expected = before[i];
        if (c.outcome != SavePermissionCase::Refused)
            expected.replace("v2\r\n", "new\r\n");
        EXPECT_EQ(readFile(names[i]), expected) << names[i].toStdString();
        if (c.outcome == SavePermissionCase::Atomic)
            EXPECT_NE(inode(names[i]), inodes[i]) << names[i].toStdString() << " was not replaced";
        else
            EXPECT_EQ(inode(names[i]), inodes[i]) << names[i].toStdString() << " was replaced";
    }
    EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    if (c.outcome == SavePermissionCase::Refused) {
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(
            UserTexts::cannotWriteFile(QDir(workFolder()).filePath(CoefficientsFileName),
                                       QString())))
            << boxes.boxes[0].text.toStdString();
    } else {
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, SavePermissions,
    ::testing::Values(
        SavePermissionCase{"OpenFolder", 0777, 0666, SavePermissionCase::Atomic},
        SavePermissionCase{"FolderWithoutNewFiles", 0555, 0666, SavePermissionCase::InPlace},
        SavePermissionCase{"ReadOnlyFilesInOpenFolder", 0777, 0444, SavePermissionCase::Refused},
        SavePermissionCase{"ReadOnlyFilesAndFolder", 0555, 0444, SavePermissionCase::Refused}),
    [](const auto &info) { return std::string(info.param.name); });

#endif

struct UnsavableCase
{
    const char *name;
    QString value;
    QString told;
};

void PrintTo(const UnsavableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnsavableValue : public WindowFixture, public ::testing::WithParamInterface<UnsavableCase>
{
};

TEST_P(UnsavableValue, FailsTheSaveOfItsFileNamingTheRowAndKeepsTheFile)
{
    const UnsavableCase &c = GetParam();
    const QByteArray before = numberedLines(16);
    writeFile(ConstantsFileName, before);
    makeServiceForm();
    setRowValue(controlsOf(form).TestGrid, 6, c.value);

    form->Button_SaveClick();

    ASSERT_EQ(boxes.boxes.size(), 1);
    const QString text = boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[0].title, UserTexts::errorTitle());
    EXPECT_TRUE(text.contains(ConstantsFileName)) << text.toStdString();
    EXPECT_TRUE(
        text.contains(UserTexts::unwritableValue(6, QStringLiteral("CONSTтест_максА1"), c.told)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(c.told)) << text.toStdString();
    EXPECT_EQ(readFile(ConstantsFileName), before);
    EXPECT_EQ(readFile(CoefficientsFileName).count("\r\n"), 57);
    EXPECT_FALSE(QFile::exists(DisplayFileName));
    EXPECT_EQ(rowValue(controlsOf(form).TestGrid, 6), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Window, UnsavableValue,
    ::testing::Values(
        UnsavableCase{"CheckMark",
                      QStringLiteral("1,5✓"),
                      UserTexts::valueHoldsCharacterOutsideCodePage(QStringLiteral("✓"))},
        UnsavableCase{"OutsideBasicPlane",
                      QStringLiteral("x\U0001F600"),
                      UserTexts::valueHoldsCharacterOutsideCodePage(QStringLiteral("\U0001F600"))},
        UnsavableCase{"Greek",
                      QStringLiteral("α"),
                      UserTexts::valueHoldsCharacterOutsideCodePage(QStringLiteral("α"))},
        UnsavableCase{"LineFeed", QStringLiteral("1\n2"), UserTexts::valueHoldsLineFeed()}),
    [](const auto &info) { return std::string(info.param.name); });

// File permissions, the user "nobody" and /proc are POSIX matters.
#ifndef Q_OS_WIN
// What stands under a table file's name when the program starts.
enum class Damage { None, Missing, Unreadable, Folder, ReadError };

struct StartUpCase
{
    const char *name;
    // Коэффициенты1.txt, Тест.txt, Показатели.txt
    std::array<Damage, 3> files;
};

void PrintTo(const StartUpCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedTableFiles : public WindowFixture, public ::testing::WithParamInterface<StartUpCase>
{
protected:
    struct File
    {
        QString name;
        QByteArray bytes;
        StringGrid *const FormControls::*grid;
    };

    // Each table's own file: line r holds the table's letter and r.
    const std::array<File, 3> files{
        {{CoefficientsFileName, lettered('k', 57), &FormControls::Kof1Grid},
         {ConstantsFileName, lettered('t', 16), &FormControls::TestGrid},
         {DisplayFileName, lettered('p', 27), &FormControls::PokazGrid}}};

    static QByteArray lettered(char letter, int lines)
    {
        return numberedLines(lines).replace('v', letter);
    }

    static QString path(const QString &name) { return QDir::current().absoluteFilePath(name); }

    static bool failsToLoad(Damage damage)
    {
        return damage != Damage::None && damage != Damage::Missing;
    }

    void damage(const File &file, Damage how)
    {
        switch (how) {
        case Damage::None:
            writeFile(file.name, file.bytes);
            break;
        case Damage::Missing:
            break;
        case Damage::Unreadable:
            writeFile(file.name, file.bytes);
            ASSERT_EQ(chmod(QFile::encodeName(file.name).constData(), 0), 0);
            break;
        case Damage::Folder:
            ASSERT_TRUE(QDir::current().mkdir(file.name));
            break;
        case Damage::ReadError:
            // Opens, but reading /proc/self/mem at offset 0 fails with an I/O error, for
            // root too.
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), file.name));
            break;
        }
    }
};

TEST_P(DamagedTableFiles, LoadTheOthersAndAreNeverSavedOver)
{
    const StartUpCase &c = GetParam();
    putMarker();
    // Open to "nobody", who must see the marker and the files.
    for (const QString &folder : {programFolder(), workFolder()})
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    for (int i = 0; i < 3; ++i)
        damage(files[i], c.files[i]);

    if (std::find(c.files.begin(), c.files.end(), Damage::Unreadable) != c.files.end()) {
        UnprivilegedScope unprivileged;
        if (!unprivileged.permissionsApply())
            GTEST_SKIP() << "runs as root and cannot act as the user \"nobody\", so an "
                            "unreadable file would be read";
        makeForm();
    } else {
        makeForm();
    }

    // Start-up: the files that could be read are loaded, and one box names the others.
    QStringList failed;
    for (int i = 0; i < 3; ++i) {
        StringGrid *grid = controlsOf(form).*files[i].grid;
        const int rows = dataRowCount(grid);
        const QStringList expected = c.files[i] == Damage::None
            ? fromCp1251(files[i].bytes).split(QStringLiteral("\r\n")).mid(0, rows)
            : QStringList(rows, QString());
        EXPECT_EQ(values(grid), expected) << files[i].name.toStdString();
        if (failsToLoad(c.files[i]))
            failed.append(files[i].name);
    }
    if (failed.isEmpty()) {
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    } else {
        ASSERT_EQ(boxes.boxes.size(), 1);
        const QString text = boxes.boxes[0].text;
        EXPECT_EQ(boxes.boxes[0].title, UserTexts::errorTitle());
        for (const File &file : files)
            EXPECT_EQ(text.contains(QStringLiteral("\"%1\"").arg(path(file.name))),
                      failed.contains(file.name))
                << file.name.toStdString() << " in " << text.toStdString();
        EXPECT_TRUE(text.endsWith(UserTexts::unreadFilesNotOverwritten())) << text.toStdString();
    }

    // Every table edited, then saved: the files that were loaded or missing are written,
    // the others are left exactly as they were and the box names them.
    boxes.boxes.clear();
    for (const File &file : files)
        setRowValue(controlsOf(form).*file.grid, 1, QStringLiteral("edited"));
    form->Button_SaveClick();

    for (int i = 0; i < 3; ++i) {
        const File &file = files[i];
        const QByteArray emptyLines =
            QByteArray("\r\n").repeated(dataRowCount(controlsOf(form).*file.grid) - 1);
        switch (c.files[i]) {
        case Damage::None:
            EXPECT_EQ(readFile(file.name), "edited" + file.bytes.mid(file.bytes.indexOf('\r')));
            break;
        case Damage::Missing:
            EXPECT_EQ(readFile(file.name), "edited\r\n" + emptyLines);
            break;
        case Damage::Unreadable:
            ASSERT_EQ(chmod(QFile::encodeName(file.name).constData(), 0644), 0);
            EXPECT_EQ(readFile(file.name), file.bytes);
            break;
        case Damage::Folder:
            EXPECT_TRUE(QFileInfo(file.name).isDir());
            break;
        case Damage::ReadError:
            EXPECT_EQ(QFileInfo(file.name).symLinkTarget(), QStringLiteral("/proc/self/mem"));
            break;
        }
    }
    EXPECT_EQ(
        QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3)
        << QDir::current()
               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
               .join(' ')
               .toStdString();
    if (failed.isEmpty()) {
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    } else {
        ASSERT_EQ(boxes.boxes.size(), 1);
        const QString text = boxes.boxes[0].text;
        for (const File &file : files)
            EXPECT_EQ(text.contains(UserTexts::fileNotSaved(path(file.name),
                                                            UserTexts::fileUnreadAtStartUp())),
                      failed.contains(file.name))
                << file.name.toStdString() << " in " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, DamagedTableFiles,
    ::testing::Values(
        StartUpCase{"AllGood", {Damage::None, Damage::None, Damage::None}},
        StartUpCase{"SecondMissing", {Damage::None, Damage::Missing, Damage::None}},
        StartUpCase{"FirstUnreadable", {Damage::Unreadable, Damage::None, Damage::None}},
        StartUpCase{"SecondUnreadable", {Damage::None, Damage::Unreadable, Damage::None}},
        StartUpCase{"ThirdUnreadable", {Damage::None, Damage::None, Damage::Unreadable}},
        StartUpCase{"FirstAndThirdUnreadable",
                    {Damage::Unreadable, Damage::None, Damage::Unreadable}},
        StartUpCase{"FolderInPlaceOfSecond", {Damage::None, Damage::Folder, Damage::None}},
        StartUpCase{"ReadErrorInFirst", {Damage::ReadError, Damage::None, Damage::None}},
        StartUpCase{"ReadErrorInThirdAndFirstMissing",
                    {Damage::Missing, Damage::None, Damage::ReadError}}),
    [](const auto &info) { return std::string(info.param.name); });

#endif

TEST_F(TableFiles, UnreadFileIsNotMentionedForSavingInThePlainView)
{
    writeFile(ConstantsFileName, numberedLines(16));
    ASSERT_TRUE(QDir(workFolder()).mkdir(DisplayFileName));
    makeForm();

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text,
              UserTexts::cannotOpenFile(QDir::toNativeSeparators(
                                            QDir(workFolder()).filePath(DisplayFileName)),
                                        UserTexts::folderInPlaceOfFile()));
    EXPECT_EQ(values(controlsOf(form).TestGrid), numberedValues(16, 16));
}

#ifndef Q_OS_WIN
TEST_F(TableFiles, ReadErrorAfterOpeningIsReportedToo)
{
    // The file opens, but reading /proc/self/mem at offset 0 fails with an I/O error,
    // for root too.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), DisplayFileName));
    makeForm();

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(DisplayFileName)) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(UserTexts::cannotReadFile(
        QDir::toNativeSeparators(QDir(workFolder()).filePath(DisplayFileName)), QString())))
        << boxes.boxes[0].text.toStdString();
    EXPECT_THROW(form->LoadColumn(controlsOf(form).PokazGrid, DisplayFileName), TableFileError);
    EXPECT_EQ(values(controlsOf(form).PokazGrid), numberedValues(0, 27));
}

#endif

}
