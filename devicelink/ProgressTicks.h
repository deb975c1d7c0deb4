#pragma once

#include <QtGlobal>

// When a transfer of `total` bytes reports progress: after every step-th byte, with
// step = total div 100; below 100 bytes after every byte. The last total mod step bytes
// give no tick.
class ProgressTicks
{
public:
    explicit ProgressTicks(quint16 total)
        : m_step(quint32(total) / 100)
        , m_threshold(m_step)
    {
    }

    // Counts one more byte; true when a tick is due after it.
    bool byteDone()
    {
        ++m_done;
        if (m_done < m_threshold)
            return false;
        // Kept wider than 16 bits: near 65535 bytes the next threshold would wrap and
        // give a tick after every remaining byte.
        m_threshold += m_step;
        return true;
    }

    quint16 step() const { return quint16(m_step); }
    // How many bytes one tick stands for, below 100 bytes too.
    int bytesPerTick() const { return m_step > 0 ? int(m_step) : 1; }

private:
    quint32 m_step;
    quint32 m_threshold;
    quint32 m_done = 0;
};
