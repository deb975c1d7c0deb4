// The window without the marker file offers the port, the device number and "Запись"
// alone. "Стереть" and "Сохранить" are hidden there, and no route may run them: not a
// screen reader's or an automation tool's action, not a click that reaches the handler.
#include "FormControls.h"
#include "ServiceWindowFixture.h"
#include "UserTexts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>

#include <functional>

namespace {

class RestrictedView : public ServiceWindowFixture
{
protected:
    void SetUp() override
    {
        ServiceWindowFixture::SetUp();
        ASSERT_TRUE(QFile::remove(QDir(folders.programFolder()).filePath(QStringLiteral("qvz"))));
        writeTableFiles(sampleTables());
        // Line ends that a save would turn into CR LF, so that any save shows.
        for (const QString &name : tableFileNames()) {
            QByteArray bytes = ServiceFolders::readFile(name);
            bytes.replace("\r\n", "\n");
            ServiceFolders::writeFile(name, bytes);
            before.append(bytes);
        }
        // The Write command asks first: answered No, it sends nothing either.
        boxes.answer = QMessageBox::No;
    }

    static QStringList tableFileNames()
    {
        return {CoefficientsFileName, ConstantsFileName, DisplayFileName};
    }

    // Nothing reached the analyser and no table file was written.
    void expectNothingDone()
    {
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->EEP1->Busy());
        EXPECT_EQ(line.sim.frameCount(), 0) << "a frame reached the analyser";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ServiceFolders::readFile(tableFileNames()[i]), before[i])
                << "a table file was written";
        EXPECT_EQ(QDir(folders.workFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
        for (const QString &text : boxes.texts())
            EXPECT_EQ(text, UserTexts::writeConfirmation()) << "only Write may ask anything";
    }

    QList<QByteArray> before;
};

// Every node of the window's accessibility tree, the hidden ones too, as a screen reader
// or an automation tool finds them.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes)
{
    if (!node)
        return;
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), nodes);
}

TEST_F(RestrictedView, NoAccessibilityActionOfAnyNodeRunsAHiddenCommand)
{
    makeForm();
    ASSERT_FALSE(controlsOf(form).Button_Clean->isVisible());
    QList<QAccessibleInterface *> nodes;
    collect(QAccessible::queryAccessibleInterface(form.get()), nodes);
    ASSERT_GT(nodes.size(), 10);

    int performed = 0;
    bool reachedClean = false;
    bool reachedSave = false;
    for (QAccessibleInterface *node : std::as_const(nodes)) {
        reachedClean = reachedClean || node->object() == controlsOf(form).Button_Clean;
        reachedSave = reachedSave || node->object() == controlsOf(form).Button_Save;
        QAccessibleActionInterface *actions = node->actionInterface();
        if (!actions)
            continue;
        for (const QString &action : actions->actionNames()) {
            actions->doAction(action);
            ++performed;
        }
        // The hidden buttons offer nothing to press, and pressing anyway does nothing.
        if (node->object() == controlsOf(form).Button_Clean
            || node->object() == controlsOf(form).Button_Save) {
            EXPECT_TRUE(node->state().disabled);
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
    }
    EXPECT_TRUE(reachedClean && reachedSave) << "the walk missed the hidden buttons";
    EXPECT_GT(performed, 0);
    // A press is a click animated over a moment: every pressed button comes up again,
    // and "Запись", pressed through its node, asks.
    ASSERT_TRUE(waitFor([this] {
        return !boxes.boxes.isEmpty() && !controlsOf(form).Button_Write->isDown()
            && !controlsOf(form).Button_Clean->isDown() && !controlsOf(form).Button_Save->isDown();
    }));
    expectNothingDone();
}

struct HiddenRoute
{
    const char *name;
    std::function<void(TForm1 &)> take;
};

void PrintTo(const HiddenRoute &route, std::ostream *os)
{
    *os << route.name;
}

class HiddenCommand : public RestrictedView, public ::testing::WithParamInterface<HiddenRoute>
{
};

// The commands refuse by themselves, whatever reaches them.
TEST_P(HiddenCommand, IsRefusedWhereItStarts)
{
    makeForm();
    GetParam().take(*form);
    expectNothingDone();
}

INSTANTIATE_TEST_SUITE_P(
    Window, HiddenCommand,
    ::testing::Values(HiddenRoute{"CleanClickedSignal",
                                  [](TForm1 &f) { emit controlsOf(f).Button_Clean->clicked(); }},
                      HiddenRoute{"SaveClickedSignal",
                                  [](TForm1 &f) { emit controlsOf(f).Button_Save->clicked(); }},
                      HiddenRoute{"CleanHandler", [](TForm1 &f) { f.Button_CleanClick(); }},
                      HiddenRoute{"SaveHandler", [](TForm1 &f) { f.Button_SaveClick(); }}),
    [](const auto &info) { return std::string(info.param.name); });

}
