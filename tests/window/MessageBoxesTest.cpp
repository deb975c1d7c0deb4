#include "MessageBoxRecorder.h"
#include "UserTexts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct AnswerCase
{
    const char *name;
    QMessageBox::StandardButton given;
    QMessageBox::StandardButton confirmed;
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConfirmAnswer : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(ConfirmAnswer, AsksWithTitleIconAndYesNo)
{
    const AnswerCase &c = GetParam();
    MessageBoxRecorder recorder(c.given);

    const QString text = QStringLiteral("Первая строка\nПродолжить ?");
    EXPECT_EQ(Confirm(text), c.confirmed);

    ASSERT_EQ(recorder.boxes.size(), 1);
    EXPECT_EQ(recorder.boxes[0].title, UserTexts::confirmTitle());
    EXPECT_EQ(recorder.boxes[0].text, text);
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(recorder.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ConfirmAnswer,
    ::testing::Values(AnswerCase{"Yes", QMessageBox::Yes, QMessageBox::Yes},
                      AnswerCase{"No", QMessageBox::No, QMessageBox::No},
                      AnswerCase{"ClosedOtherwise", QMessageBox::NoButton, QMessageBox::No}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShowError, ShowsTitleIconAndOk)
{
    MessageBoxRecorder recorder(QMessageBox::Ok);

    EXPECT_EQ(ShowError(UserTexts::noAnswer()), QMessageBox::Ok);

    ASSERT_EQ(recorder.boxes.size(), 1);
    EXPECT_EQ(recorder.boxes[0].title, UserTexts::errorTitle());
    EXPECT_EQ(recorder.boxes[0].text, UserTexts::noAnswer());
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(recorder.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The default presenter: a real modal box, answered here by a key press.
TEST(DefaultPresenter, ShowsModalBoxWithTitleAndButtons)
{
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        modal = box->isModal();
        box->button(QMessageBox::No)->click();
    });

    EXPECT_EQ(Confirm(QStringLiteral("?")), QMessageBox::No);
    EXPECT_EQ(title, UserTexts::confirmTitle());
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_TRUE(modal);
}

}
