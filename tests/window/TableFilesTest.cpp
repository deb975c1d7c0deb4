#include "WindowFixture.h"

#include "ParameterTable.h"
#include "TableFiles.h"

#include <QTextCodec>

#ifndef Q_OS_WIN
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
    for (StringGrid *grid : {form->Kof1Grid, form->TestGrid, form->PokazGrid})
        EXPECT_EQ(values(grid), QStringList(dataRowCount(grid), QString()));
    EXPECT_FALSE(form->LoadColumn(form->TestGrid, ConstantsFileName));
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
    EXPECT_EQ(values(form->TestGrid), c.expected);
    EXPECT_TRUE(form->LoadColumn(form->TestGrid, ConstantsFileName));
    EXPECT_EQ(values(form->TestGrid), c.expected);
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
        LoadCase{"EmptyLinesAndSpaces", "\r\n  x  \r\n\n   ______ \xcf\xee\xea\xe0\xe7\xe0\xf2\xfc\r\n",
                 withFirstRows({"", "  x  ", "", QStringLiteral("   ______ Показать")})},
        LoadCase{"CarriageReturnInsideLine", "a\rb\r\n\r\r\n", withFirstRows({"a\rb", "\r"})},
        LoadCase{"Cyrillic", cp1251(QStringLiteral("Ёлка,ёж №5\r\n")),
                 withFirstRows({QStringLiteral("Ёлка,ёж №5")})},
        LoadCase{"UnassignedByte", "a\x98" "b\r\n", withFirstRows({QStringLiteral("a\u0098b")})}),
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
        display += cp1251(i % 3 ? QStringLiteral("   Скрыть") : QStringLiteral("   ______ Показать"))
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

    makeForm();
    form->Button_SaveClick();

    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readFile(CoefficientsFileName), coefficients);
    EXPECT_EQ(readFile(ConstantsFileName), constants);
    EXPECT_EQ(readFile(DisplayFileName), display);
}

TEST_F(TableFiles, SaveWritesExactlyNLinesWithCrLfAndNoByteOrderMark)
{
    writeFile(ConstantsFileName, numberedLines(20, "\n"));
    makeForm();
    setRowValue(form->PokazGrid, 1, QStringLiteral("   ______ Показать"));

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
    makeForm();

    EXPECT_EQ(values(form->TestGrid), numberedValues(0, 16));
    form->Button_SaveClick();
    EXPECT_EQ(readFile(QDir(workFolder()).filePath(ConstantsFileName)), QByteArray("\r\n").repeated(16));
    EXPECT_EQ(readFile(QDir(programFolder()).filePath(ConstantsFileName)), numberedLines(16));
}

// Needs POSIX file permissions.
#ifndef Q_OS_WIN
TEST_F(TableFiles, SaveIntoReadOnlyWorkingFolderShowsErrorAndWritesNothing)
{
    makeForm();
    setRowValue(form->Kof1Grid, 1, QStringLiteral("7"));
    ASSERT_EQ(chmod(QFile::encodeName(workFolder()).constData(), 0555), 0);
    {
        UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.permissionsApply());
        form->Button_SaveClick();
    }
    chmod(QFile::encodeName(workFolder()).constData(), 0700);

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QDir(workFolder()).filePath(CoefficientsFileName)))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("ermission denied")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(rowValue(form->Kof1Grid, 1), QStringLiteral("7"));
}
#endif

TEST_F(TableFiles, FailedSaveKeepsEarlierFilesWholeAndSkipsLaterOnes)
{
    writeFile(DisplayFileName, "old\r\n");
    makeForm();
    setRowValue(form->Kof1Grid, 57, QStringLiteral("last"));
    // Something that is not a file stands where "Тест.txt" would go.
    ASSERT_TRUE(QDir(workFolder()).mkdir(ConstantsFileName));

    form->Button_SaveClick();

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(ConstantsFileName)) << boxes.boxes[0].text.toStdString();
    const QByteArray coefficients = readFile(CoefficientsFileName);
    EXPECT_EQ(coefficients.count("\r\n"), 57);
    EXPECT_TRUE(coefficients.endsWith("last\r\n"));
    EXPECT_EQ(readFile(DisplayFileName), "old\r\n");
    EXPECT_EQ(QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << QDir(workFolder()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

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
    makeForm();
    setRowValue(form->TestGrid, 6, c.value);

    form->Button_SaveClick();

    ASSERT_EQ(boxes.boxes.size(), 1);
    const QString text = boxes.boxes[0].text;
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_TRUE(text.contains(ConstantsFileName)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("строки 6 (\"CONSTтест_максА1\")"))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.told)) << text.toStdString();
    EXPECT_EQ(readFile(ConstantsFileName), before);
    EXPECT_EQ(readFile(CoefficientsFileName).count("\r\n"), 57);
    EXPECT_FALSE(QFile::exists(DisplayFileName));
    EXPECT_EQ(rowValue(form->TestGrid, 6), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Window, UnsavableValue,
    ::testing::Values(
        UnsavableCase{"CheckMark", QStringLiteral("1,5✓"), QStringLiteral("\"✓\"")},
        UnsavableCase{"OutsideBasicPlane", QStringLiteral("x\U0001F600"), QStringLiteral("\"\U0001F600\"")},
        UnsavableCase{"Greek", QStringLiteral("α"), QStringLiteral("1251")},
        UnsavableCase{"LineFeed", QStringLiteral("1\n2"), QStringLiteral("перевод строки")}),
    [](const auto &info) { return std::string(info.param.name); });

// File permissions, the user "nobody" and /proc are POSIX matters.
#ifndef Q_OS_WIN
TEST_F(TableFiles, UnreadableFileAtStartUpShowsErrorAndStopsLoadingThere)
{
    writeFile(CoefficientsFileName, numberedLines(57));
    writeFile(ConstantsFileName, numberedLines(16));
    writeFile(DisplayFileName, numberedLines(27));
    ASSERT_EQ(chmod(QFile::encodeName(ConstantsFileName).constData(), 0), 0);
    ASSERT_EQ(chmod(QFile::encodeName(workFolder()).constData(), 0755), 0);
    {
        UnprivilegedScope unprivileged;
        ASSERT_TRUE(unprivileged.permissionsApply());
        makeForm();
    }

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_TRUE(boxes.boxes[0].text.contains(QDir(workFolder()).filePath(ConstantsFileName)))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("ermission denied")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(values(form->Kof1Grid), numberedValues(57, 57));
    EXPECT_EQ(values(form->TestGrid), numberedValues(0, 16));
    EXPECT_EQ(values(form->PokazGrid), numberedValues(0, 27));
    EXPECT_EQ(form->cmbPok->count(), 2);
}

TEST_F(TableFiles, ReadErrorAfterOpeningIsReportedToo)
{
    // The file opens, but reading /proc/self/mem at offset 0 fails with an I/O error,
    // for root too.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), DisplayFileName));
    makeForm();

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(DisplayFileName)) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("прочитать")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_THROW(form->LoadColumn(form->PokazGrid, DisplayFileName), TableFileError);
    EXPECT_EQ(values(form->PokazGrid), numberedValues(0, 27));
}
#endif

}
