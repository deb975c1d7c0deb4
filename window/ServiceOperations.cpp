// The window's side of the commands that reach the analyser, "Запись" and "Стереть":
// its handlers forward to ServiceCommands, and it answers the commands' questions and
// shows what they report with its boxes, gauge and write button.
#include "Unit1.h"

#include "EEP.h"
#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "ServiceCommands.h"

#include <QCloseEvent>
#include <QColor>

namespace {

ParameterValues parameterValues(const StringGrid *grid)
{
    return {names(grid), values(grid)};
}

}

void TForm1::bindServiceOperations()
{
    connect(Button_Write, &QPushButton::clicked, this, &TForm1::Button_WriteClick);
    connect(Button_Clean, &QPushButton::clicked, this, &TForm1::Button_CleanClick);
    EEP1->OnErrorOpenPort = [this](TEEP *Sender) { EEP1ErrorOpenPort(Sender); };
    EEP1->OnNoAnswerDevice = [this](TEEP *Sender) { EEP1NoAnswerDevice(Sender); };
    EEP1->OnProgressReadWrite = [this](TEEP *Sender) { EEP1ProgressReadWrite(Sender); };
    EEP1->OnStartReadWrite = [this](TEEP *Sender, bool TheRead) {
        EEP1StartReadWrite(Sender, TheRead);
    };
    EEP1->OnCompleteReadWrite = [this](TEEP *Sender, bool Error) {
        EEP1CompleteReadWrite(Sender, Error);
    };
}

void TForm1::Button_WriteClick()
{
    m_commands->write();
}

void TForm1::Button_CleanClick()
{
    if (m_serviceView)
        m_commands->erase();
}

void TForm1::WaitIdle()
{
    m_commands->waitIdle();
}

void TForm1::ReadIdentity()
{
    m_commands->readIdentity();
}

bool TForm1::EncodeCoefficients(quint16 mode)
{
    return m_commands->encodeCoefficients(mode, calibrationInput());
}

bool TForm1::EncodeConstants()
{
    return m_commands->encodeConstants(calibrationInput());
}

void TForm1::EncodeDisplayMask(quint16 mode)
{
    m_commands->encodeDisplayMask(mode, calibrationInput());
}

void TForm1::EraseBlock(quint16 mode)
{
    m_commands->eraseBlock(mode);
}

void TForm1::MergeIdentity(quint16 mode)
{
    m_commands->mergeIdentity(mode);
}

void TForm1::EEP1StartReadWrite(TEEP *, bool TheRead)
{
    m_commands->transferStarted(TheRead);
}

void TForm1::EEP1ProgressReadWrite(TEEP *)
{
    m_commands->progressTicked();
}

void TForm1::EEP1CompleteReadWrite(TEEP *, bool Error)
{
    m_commands->transferCompleted(Error);
}

void TForm1::EEP1ErrorOpenPort(TEEP *)
{
    m_commands->portFailed();
}

void TForm1::EEP1NoAnswerDevice(TEEP *)
{
    m_commands->analyserSilent();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing asks nothing and saves nothing; a running transfer is stopped, and a
    // Write command waiting for its identity read will not go on to write.
    m_commands->close();
    QWidget::closeEvent(event);
}

bool TForm1::confirm(const QString &text)
{
    return Confirm(text) == QMessageBox::Yes;
}

void TForm1::showError(const QString &text)
{
    ShowError(text);
}

AnalyserChoice TForm1::chosenAnalyser()
{
    // What is typed into the chooser's edit field is never taken as a port name.
    const int index = ComboBox1->currentIndex();
    return {index >= 0 ? ComboBox1->itemText(index) : QString(),
            quint16(speDevice->deviceNumber())};
}

CalibrationInput TForm1::calibrationInput()
{
    return {parameterValues(Kof1Grid),
            parameterValues(TestGrid),
            parameterValues(PokazGrid),
            DecimalSeparator,
            CurrentDate(),
            unreadTableFiles()};
}

void TForm1::setProgressRange(int minimum, int maximum)
{
    Gauge1->setRange(minimum, maximum);
}

void TForm1::showProgress(const ProgressColor &color)
{
    Gauge1->show();
    Gauge1->setValue(0);
    setGaugeColor(QColor(color.red, color.green, color.blue));
}

void TForm1::stepProgress()
{
    Gauge1->stepForward();
}

void TForm1::hideProgress()
{
    Gauge1->hide();
}

void TForm1::setWriteCaption(const QString &caption)
{
    Button_Write->setText(caption);
}
