#include "ServiceCommands.h"

#include "ComPort.h"
#include "EEP.h"
#include "MemoryMap.h"
#include "TableEncoders.h"
#include "UserTexts.h"

#include <QEventLoop>

#include <exception>

namespace {

// Analysers older than this cannot take this calibration.
constexpr quint8 MinDeviceVersion = 64;

// The link's Tag keeps the values its users have always found there: 3 from the start of
// an identity read, 255 from the start of a write. Nothing here decides by it.
constexpr int IdentityReadTag = 3;
constexpr int WriteTag = 255;

constexpr int IdentityProgressMaximum = 20;
constexpr int WriteProgressMaximum = 125;

constexpr ProgressColor ReadColor{0, 255, 0};
constexpr ProgressColor WriteColor{255, 0, 0};

bool isPreparing(ServiceCommands::State state)
{
    using State = ServiceCommands::State;
    return state == State::Confirming || state == State::QueryingVersion
        || state == State::Encoding;
}

}

ServiceCommands::ServiceCommands(TEEP &link, ServiceCommandUser &user)
    : m_link(link)
    , m_user(user)
{
    m_link.OnErrorOpenPort = [this](TEEP *) { portFailed(); };
    m_link.OnNoAnswerDevice = [this](TEEP *) { analyserSilent(); };
    m_link.OnProgressReadWrite = [this](TEEP *) { progressTicked(); };
    m_link.OnStartReadWrite = [this](TEEP *, bool isRead) { transferStarted(isRead); };
    m_link.OnCompleteReadWrite = [this](TEEP *, bool error) { transferCompleted(error); };
}

void ServiceCommands::moveTo(State next)
{
    if (m_state != State::Closing)
        m_state = next;
}

template<typename Body>
void ServiceCommands::runCommand(Body &&body)
{
    if (m_link.Busy()) {
        requestStop();
        return;
    }
    const State found = m_state;
    // An error that escapes a command would end the program: it is shown instead.
    try {
        body();
    } catch (const std::exception &error) {
        m_user.showError(UserTexts::messageFor(error));
    } catch (...) {
        m_user.showError(UserTexts::unexpectedError());
    }
    if (isPreparing(m_state))
        moveTo(found);
}

void ServiceCommands::write()
{
    runCommand([this] { runWrite(); });
}

void ServiceCommands::erase()
{
    runCommand([this] { runErase(); });
}

void ServiceCommands::runWrite()
{
    moveTo(State::Confirming);
    if (!m_user.confirm(UserTexts::writeConfirmation()))
        return;
    chooseAnalyser();
    if (!analyserAccepted())
        return;
    moveTo(State::Encoding);
    const CalibrationInput input = m_user.calibrationInput();
    if (!input.unreadFiles.isEmpty()) {
        m_user.showError(UserTexts::writeRefusedForUnreadFiles(input.unreadFiles));
        return;
    }
    if (!encodeCoefficients(ServiceMode, input) || !encodeConstants(input))
        return;
    encodeDisplayMask(ServiceMode, input);

    readIdentity();
    waitIdle();
    // IdentityRead holds only if this command's read ended well and stopped, and no
    // other command has written or started to close since: anything else moved it on.
    if (m_link.Busy() || m_state != State::IdentityRead)
        return;

    mergeIdentity(ServiceMode);
    m_user.setProgressRange(0, WriteProgressMaximum);
    startTransfer(State::Writing, ServiceWriteRanges(ServiceMode));
}

void ServiceCommands::runErase()
{
    chooseAnalyser();
    if (!analyserAccepted())
        return;
    eraseBlock(ServiceMode);
}

void ServiceCommands::close()
{
    m_state = State::Closing;
    m_link.Stop();
}

void ServiceCommands::stop()
{
    requestStop();
}

void ServiceCommands::requestStop()
{
    if (m_state == State::ReadingIdentity)
        moveTo(State::StoppingIdentityRead);
    else if (m_state == State::Writing || m_state == State::Erasing)
        moveTo(State::StoppingWrite);
    m_link.Stop();
}

void ServiceCommands::chooseAnalyser()
{
    const AnalyserChoice choice = m_user.chosenAnalyser();
    m_link.Port = choice.port;
    m_link.DeviceNumber = choice.deviceNumber;
}

bool ServiceCommands::analyserAccepted()
{
    moveTo(State::QueryingVersion);
    quint8 version = 0;
    try {
        version = m_link.QueryVersion();
    } catch (const ComPortError &error) {
        m_user.showError(UserTexts::versionQueryPortError(m_link.Port, error));
        return false;
    }
    // 0: the port failure or the missing answer has been reported by its event, and an
    // answer that did not repeat the header is not reported at all.
    if (version == 0)
        return false;
    if (version < MinDeviceVersion) {
        m_user.showError(UserTexts::versionMismatch());
        return false;
    }
    return true;
}

void ServiceCommands::waitIdle()
{
    // A command started by a click inside the wait keeps the link busy: wait for it too.
    while (m_link.Busy()) {
        QEventLoop loop;
        bool transferEnded = false;
        QObject::connect(&m_link, &TEEP::transferEnded, &loop, [&] {
            transferEnded = true;
            loop.quit();
        });
        loop.exec();
        // The application is quitting and has ended every event loop.
        if (!transferEnded)
            return;
    }
}

void ServiceCommands::readIdentity()
{
    m_user.setProgressRange(0, IdentityProgressMaximum);
    m_link.Tag = IdentityReadTag;
    startTransfer(State::ReadingIdentity, IdentityReadRange());
}

void ServiceCommands::startTransfer(State running, const RangeWords &words)
{
    if (m_user.stopRequested()) {
        // Nothing starts; a Write whose identity has been read ends here, unwritten.
        if (m_state == State::IdentityRead)
            moveTo(State::Idle);
        return;
    }
    const State before = m_state;
    moveTo(running);
    if (running == State::ReadingIdentity)
        m_link.StartRead(words);
    else
        m_link.StartWrite(words);
    // Ranges that the link refuses start nothing.
    if (!m_link.Busy() && m_state == running)
        moveTo(before);
}

bool ServiceCommands::encodeCoefficients(quint16 mode, const CalibrationInput &input)
{
    return reportEncoding(::EncodeCoefficients(input.coefficients.values,
                                               mode,
                                               input.decimalSeparator,
                                               m_link.Image),
                          input.coefficients);
}

bool ServiceCommands::encodeConstants(const CalibrationInput &input)
{
    return reportEncoding(::EncodeConstants(input.constants.values,
                                            input.today,
                                            input.decimalSeparator,
                                            m_link.Image),
                          input.constants);
}

void ServiceCommands::encodeDisplayMask(quint16 mode, const CalibrationInput &input)
{
    ::EncodeDisplayMask(input.display.values, mode, m_link.Image);
}

bool ServiceCommands::reportEncoding(const EncodeResult &result, const ParameterValues &table)
{
    if (result.status == EncodeResult::BadValue)
        m_user.showError(UserTexts::badValue(table.names.value(result.badRow - 1)));
    return result.ok();
}

void ServiceCommands::eraseBlock(quint16 mode)
{
    const RangeWords block = FillErasedBlock(m_link.Image, mode);
    m_user.setProgressRange(0, WriteProgressMaximum);
    startTransfer(State::Erasing, block);
}

void ServiceCommands::mergeIdentity(quint16 mode)
{
    ::MergeIdentity(m_link.Image, mode);
}

void ServiceCommands::transferStarted(bool isRead)
{
    m_user.showProgress(isRead ? ReadColor : WriteColor);
    if (!isRead)
        m_link.Tag = WriteTag;
    m_user.setWriteCaption(UserTexts::stopCaption());
}

void ServiceCommands::progressTicked()
{
    m_user.stepProgress();
}

void ServiceCommands::transferCompleted(bool error)
{
    m_user.hideProgress();
    m_user.setWriteCaption(UserTexts::writeCaption());
    const bool wasRead =
        m_state == State::ReadingIdentity || m_state == State::StoppingIdentityRead;
    // A stop that reached the identity read after its last exchange still stops the
    // Write command; a write that had no byte left to stop has written everything.
    const bool failed = error || m_state == State::StoppingIdentityRead;
    if (m_state == State::Closing)
        return;
    moveTo(wasRead && !failed ? State::IdentityRead : State::Idle);
    if (failed)
        m_user.showError(wasRead ? UserTexts::readError() : UserTexts::writeError());
}

void ServiceCommands::portFailed()
{
    m_user.showError(UserTexts::portError());
}

void ServiceCommands::analyserSilent()
{
    m_user.showError(UserTexts::noAnswer());
}
