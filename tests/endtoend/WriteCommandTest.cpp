#include "FormControls.h"
#include "ServiceWindowFixture.h"
#include "UserTexts.h"

namespace {

const QString ConfirmationText = UserTexts::writeConfirmation();

class WriteCommand : public ServiceWindowFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(WriteCommand, SendsQueryIdentityReadAndTheWholeCalibration)
{
    const QString separator = QString::fromLatin1(GetParam());
    const CalibrationTables tables = sampleTables(separator);
    writeTableFiles(tables);
    makeForm();
    form->DecimalSeparator = separator;

    controlsOf(form).Button_Write->click();
    ASSERT_TRUE(waitUntilIdle());

    const QByteArray written = expectedWrite(tables, identity, Month, Year);
    ASSERT_EQ(written.size(), 326);
    const auto expected = std::vector<QByteArray>{DeviceFrames::queryFrame(1)} + identityReads()
        + serviceWrites(written);
    const auto sent = frames();
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(sent[i].toHex(' '), expected[i].toHex(' ')) << "frame " << i;

    EXPECT_EQ(line.sim.memory(260, 4), written.mid(0, 4));
    EXPECT_EQ(line.sim.memory(6346, 250), written.mid(4, 250));
    EXPECT_EQ(line.sim.memory(2152, 72), written.mid(254, 72));

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, UserTexts::confirmTitle());
    EXPECT_EQ(boxes.boxes[0].text, ConfirmationText);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);

    ASSERT_EQ(completions.size(), 2u);
    EXPECT_FALSE(completions[0].error);
    EXPECT_EQ(completions[0].value, 20);
    EXPECT_EQ(completions[0].maximum, 20);
    EXPECT_EQ(completions[0].color, QColor(0, 255, 0));
    EXPECT_EQ(completions[0].caption, UserTexts::stopCaption());
    EXPECT_FALSE(completions[1].error);
    EXPECT_EQ(completions[1].value, 108);
    EXPECT_EQ(completions[1].maximum, 125);
    EXPECT_EQ(completions[1].color, QColor(255, 0, 0));
    EXPECT_EQ(completions[1].caption, UserTexts::stopCaption());

    EXPECT_TRUE(controlsOf(form).Gauge1->isHidden());
    EXPECT_EQ(controlsOf(form).Button_Write->text(), UserTexts::writeCaption());
    EXPECT_EQ(form->EEP1->Tag, 255);
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, WriteCommand, ::testing::Values(".", ","),
                         [](const auto &info) {
                             return std::string(info.param[0] == ',' ? "Comma" : "Point");
                         });

TEST_F(ServiceWindowFixture, PointValuesUnderACommaSeparatorAreBadValues)
{
    writeTableFiles(sampleTables(QStringLiteral(".")));
    makeForm();
    form->DecimalSeparator = QStringLiteral(",");

    controlsOf(form).Button_Write->click();

    // Row 2, "K0 спирт", holds 1.0: the first value with a point in it.
    EXPECT_EQ(boxes.texts().mid(1), QStringList{UserTexts::badValue(QStringLiteral("K0 спирт"))});
    EXPECT_EQ(frames().size(), 1u);
}

TEST_F(ServiceWindowFixture, AnsweringNoSendsNothingAtAll)
{
    writeTableFiles(sampleTables());
    makeForm();
    boxes.answer = QMessageBox::No;

    controlsOf(form).Button_Write->click();

    EXPECT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(line.sim.frameCount(), 0);
    EXPECT_FALSE(form->EEP1->Busy());
    EXPECT_TRUE(controlsOf(form).Gauge1->isHidden());
}

TEST_F(ServiceWindowFixture, ASecondWriteSendsTheTablesAsTheyAreThen)
{
    CalibrationTables tables = sampleTables();
    writeTableFiles(tables);
    makeForm();
    controlsOf(form).Button_Write->click();
    ASSERT_TRUE(waitUntilIdle());

    // The engineer changes "Цикл" and writes again; the analyser gets the new byte.
    setRowValue(controlsOf(form).Kof1Grid, 1, QStringLiteral("300"));
    line.sim.clearFrames();
    controlsOf(form).Button_Write->click();
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(line.sim.frameCount(), 1 + 20 + 326);
    EXPECT_EQ(quint8(line.sim.memory(6347, 1)[0]), 0x2C);
    EXPECT_EQ(boxes.boxes.size(), 2);
}

}
