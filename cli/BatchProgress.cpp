/*
 * Keeps a block of status lines, one per port, and rewrites it in place on a terminal. Each update
 * changes the text of its port's line and calls draw(), which moves the cursor up over the block
 * and writes all the lines again. print() puts ordinary text above the block. Where the stream
 * cannot redraw lines, and after finish(), updates are dropped and print() just writes its text.
 */
#include "BatchProgress.h"

#include "BatchReport.h"
#include "CliTexts.h"
#include "ConsoleText.h"
#include "TransferProgress.h"

namespace {

constexpr int PortBarWidth = 20;
constexpr qint64 RedrawMs = 100;

// Terminal escape sequences: up %1 lines, clear to the end of the screen, clear to the end of the
// line.
const QString CursorUp = QStringLiteral("\x1b[%1A");
const QString ClearToEnd = QStringLiteral("\x1b[J");
const QString ClearLineEnd = QStringLiteral("\x1b[K");

}

BatchProgress::BatchProgress(const QStringList &ports, int analysersPerPort, std::FILE *stream)
    : m_stream(stream)
    , m_perPort(analysersPerPort)
    , m_shown(CanRedrawLines(stream))
{
    for (const QString &port : ports) {
        m_lines.append({port, CliTexts::cliBatchProgressWaiting(), {}});
        // The longest name sets the column: "COM3" and "COM10" give 5, and shorter names are
        // padded to it.
        m_portWidth = std::max(m_portWidth, int(port.size()));
    }
    if (m_shown)
        draw(true);
}

void BatchProgress::finish()
{
    if (m_shown)
        draw(true);
    m_shown = false;
}

BatchProgress::PortLine *BatchProgress::lineOf(const QString &port)
{
    for (PortLine &line : m_lines)
        if (line.port == port)
            return &line;
    return nullptr;
}

QString BatchProgress::lead(const QString &port, int ordinal, quint16 device) const
{
    return CliTexts::cliBatchAnalyserOnPort(port.leftJustified(m_portWidth),
                                            device,
                                            ordinal,
                                            m_perPort);
}

void BatchProgress::progressed(const QString &port, int ordinal, quint16 device, int done,
                               int total)
{
    PortLine *line = lineOf(port);
    if (!m_shown || !line)
        return;
    // A count of zero marks a new transfer: the clock behind the bar restarts, and the draw below
    // is forced.
    if (done == 0)
        line->transfer.start();
    line->text = lead(port, ordinal, device);
    if (total > 0)
        line->text += QLatin1Char(' ')
            + TransferProgress::barText(done, total, line->transfer.elapsed(), PortBarWidth);
    draw(done == 0);
}

void BatchProgress::analyserEnded(const AnalyserResult &result)
{
    PortLine *line = lineOf(result.port);
    if (!m_shown || !line)
        return;
    line->text = CliTexts::cliBatchAnalyserMessage(line->port.leftJustified(m_portWidth),
                                                   result.device,
                                                   BatchReport::outcomeText(result));
    draw(true);
}

void BatchProgress::print(const QString &text)
{
    if (!m_shown || !m_drawn) {
        WriteText(m_stream, text + QLatin1Char('\n'));
        return;
    }
    WriteText(m_stream,
              CursorUp.arg(m_lines.size()) + QLatin1Char('\r') + ClearToEnd + text
                  + QLatin1Char('\n'));
    // The block has just been cleared, so draw() must not move up again, or it would overwrite the
    // printed text.
    m_drawn = false;
    draw(true);
}

void BatchProgress::draw(bool force)
{
    // A skipped draw loses nothing, as the text stays in its line for the next one: updates at 0,
    // 40 and 110 ms are drawn at 0 and 110.
    if (!force && m_sinceDraw.isValid() && m_sinceDraw.elapsed() < RedrawMs)
        return;
    // Each draw leaves the cursor on the row below the block, so going up by the number of lines
    // reaches its first one.
    QString all = m_drawn ? CursorUp.arg(m_lines.size()) : QString();
    for (const PortLine &line : std::as_const(m_lines))
        all += QLatin1Char('\r') + line.text + ClearLineEnd + QLatin1Char('\n');
    WriteText(m_stream, all);
    m_drawn = true;
    m_sinceDraw.start();
}
