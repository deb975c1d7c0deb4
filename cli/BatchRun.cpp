/*
 * Runs one command on every given device number of every given port. run() first lets refusal()
 * read the tables and ask the question, then starts a PortLane thread per port and waits in a
 * local event loop. The lanes' signals are queued to that loop, so the results, the progress and
 * the report are handled on the calling thread alone. When the last lane has finished, the results
 * are sorted into the order of the request and give the summary and the exit status.
 */
#include "BatchRun.h"

#include "BatchProgress.h"
#include "BatchReport.h"
#include "CalibrationEncoding.h"
#include "CliTexts.h"
#include "CommandTable.h"
#include "InterruptSignal.h"
#include "PortLane.h"
#include "ReservedFileNames.h"
#include "ResultOutput.h"
#include "TableFolder.h"
#include "TerminalQuestion.h"

#include <QElapsedTimer>
#include <QHash>
#include <QEventLoop>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// "1, 2, 5-8": runs of consecutive numbers shown as ranges.
QString deviceListText(const QList<quint16> &devices)
{
    // Two neighbours are listed singly, three or more as a range: for 1, 2, 5, 6, 7, 8 the first
    // run ends at j = i + 1 and gives "1" and "2", the second at j = i + 3 and gives "5-8". The
    // list is taken in the order given, so 3, 2, 1 stays "3, 2, 1".
    QStringList parts;
    for (int i = 0; i < devices.size();) {
        int j = i;
        while (j + 1 < devices.size() && devices[j + 1] == devices[j] + 1)
            ++j;
        parts.append(j > i + 1 ? QStringLiteral("%1-%2").arg(devices[i]).arg(devices[j])
                               : QString::number(devices[i]));
        if (j == i + 1)
            parts.append(QString::number(devices[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

}

BatchRun::BatchRun(const CliRequest &request, const CliCommandRecord &command, ResultOutput &output)
    : m_request(request)
    , m_command(command)
    , m_output(output)
{
}

std::optional<int> BatchRun::refusal()
{
    // The tables are read and encoded once, before the question: a folder that cannot be
    // read or a bad value would fail every analyser alike, and one answer stands for one
    // calibration, which a file saved during the batch must not change.
    if (m_command.readsTablesFirst() && m_request.usesTables()) {
        auto input = std::make_shared<CalibrationInput>();
        const CommandOutcome read =
            ReadTableFolder(m_request.tablesFolder, m_request.decimalSeparator, *input);
        if (!read.ok())
            return m_output.failure(read);
        // Encoded only to find a bad value; the image is dropped, and what goes to the lanes is
        // the input.
        const auto image = std::make_unique<DeviceImage>();
        const CommandOutcome encoded = EncodeCalibration(*input, *image);
        if (!encoded.ok())
            return m_output.failure(encoded);
        m_request.tablesRead = std::move(input);
    }
    // The number asked about is ports times devices: two ports with three device numbers each make
    // six.
    if (m_command.changesAnalyser() && !m_request.yes
        && !AskOnTerminal(
            CliTexts::cliBatchConfirmation(m_command.question(),
                                           int(m_request.ports.size() * m_request.devices.size()),
                                           m_request.ports,
                                           deviceListText(m_request.devices))))
        return m_output.failure(CommandOutcome{OutcomeKind::Declined});
    return std::nullopt;
}

int BatchRun::run()
{
    // Before the clock starts, so the wait for an answer is not counted in the batch's seconds.
    if (const std::optional<int> refused = refusal())
        return *refused;

    QElapsedTimer clock;
    clock.start();
    const BatchReport report(m_request.ports);
    BatchProgress progress(m_request.ports, int(m_request.devices.size()));
    const bool rowsAsTheyEnd = !progress.shown() && !m_request.json;
    if (rowsAsTheyEnd)
        m_output.result({report.heading()}, {});

    QList<AnalyserResult> results;
    QEventLoop loop;
    int running = 0;
    // Shared by all lanes and declared before them, so that it is destroyed after them.
    ReservedFileNames fileNames;
    std::vector<std::unique_ptr<PortLane>> lanes;
    for (const QString &port : m_request.ports) {
        lanes.push_back(std::make_unique<PortLane>(m_command, m_request, port, fileNames));
        PortLane *lane = lanes.back().get();
        // The loop as context: lanes emit on threads of their own, and these run on this one.
        QObject::connect(
            lane,
            &PortLane::progressed,
            &loop,
            [&progress](const QString &port, int ordinal, quint16 device, int done, int total) {
                progress.progressed(port, ordinal, device, done, total);
            });
        QObject::connect(lane, &PortLane::analyserEnded, &loop, [&](const AnalyserResult &result) {
            // In the order the analysers end, which differs from run to run; sorted after the
            // loop.
            results.append(result);
            progress.analyserEnded(result);
            for (const QString &warning : result.warnings)
                progress.print(
                    CliTexts::cliBatchAnalyserMessage(result.port, result.device, warning));
            if (m_request.json)
                m_output.result({}, BatchReport::object(result));
            else if (rowsAsTheyEnd)
                m_output.result({report.row(result)}, {});
        });
        // Queued after the lane's last analyserEnded, so every result is in the list by the time
        // the loop quits.
        QObject::connect(lane, &QThread::finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
    }

    InterruptSignal interrupt;
    QObject::connect(&interrupt, &InterruptSignal::interrupted, [&lanes] {
        for (const auto &lane : lanes)
            lane->stop();
    });
    // The count goes up here and down in the handler above, both on this thread, and no handler
    // runs before exec(). A lane that finishes at once therefore cannot end the loop early. It
    // takes a last lane to end it, so there must be at least one port.
    for (const auto &lane : lanes) {
        ++running;
        lane->start();
    }
    loop.exec();
    progress.finish();

    // The summary in the order the analysers were given; their places looked up once, as a
    // batch may have tens of thousands.
    QHash<QString, int> portPlaces;
    for (int i = 0; i < m_request.ports.size(); ++i)
        portPlaces.insert(m_request.ports[i], i);
    QHash<quint16, int> devicePlaces;
    for (int i = 0; i < m_request.devices.size(); ++i)
        devicePlaces.insert(m_request.devices[i], i);
    const auto place = [&](const AnalyserResult &r) {
        // The port's place counts first, then the device's: with ports A, B and devices 5, 3 the
        // order is A/5, A/3, B/5, B/3.
        return std::pair{portPlaces.value(r.port), devicePlaces.value(r.device)};
    };
    std::sort(results.begin(), results.end(), [&](const auto &a, const auto &b) {
        return place(a) < place(b);
    });
    const bool allSucceeded =
        std::all_of(results.begin(), results.end(), [](const auto &r) { return r.succeeded(); });
    // An interrupt decides the status only when some analyser did not succeed; one that came too
    // late to matter leaves the batch a success.
    const ExitStatus batchStatus = allSucceeded ? ExitStatus::Success
        : interrupt.raised()                    ? ExitStatus::Interrupted
                                                : ExitStatus::SomeFailed;
    const QStringList table = report.table(results);
    if (m_request.json) {
        m_output.result({}, BatchReport::summary(results, exitCode(batchStatus), clock.elapsed()));
        return exitCode(batchStatus);
    }
    // What each command alone would have printed (a comparison's differing bytes), said of
    // which analyser, before the summary.
    QStringList lines;
    for (const AnalyserResult &result : std::as_const(results))
        for (const QString &line : result.lines)
            lines.append(CliTexts::cliBatchAnalyserMessage(result.port, result.device, line));
    // Where the heading and rows went out as the analysers ended, only the table's last line, the
    // totals, is still to be printed.
    m_output.result(lines + (rowsAsTheyEnd ? table.mid(table.size() - 1) : table), {});
    return exitCode(batchStatus);
}
