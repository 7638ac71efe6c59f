/*
 * Rewrites one status line on standard error, at most once per quarter second, and erases it at
 * the end or on destruction. Whether standard error is a terminal is decided once, in the
 * constructor.
 */
#include "TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 kUpdateIntervalMs = 250;

} // namespace

TerminalProgress::TerminalProgress(const QString& program)
    : m_program(program), m_shown(isatty(STDERR_FILENO) == 1) {
    m_clock.start();
}

TerminalProgress::~TerminalProgress() {
    finish();
}

void TerminalProgress::update(double seconds, const char* what) {
    const qint64 nowMs = m_clock.elapsed();
    if (!m_shown || nowMs - m_lastUpdateMs < kUpdateIntervalMs) {
        return;
    }
    m_lastUpdateMs = nowMs;
    // 30 s of signal after 2000 ms gives 15.0; the test avoids dividing by zero.
    const double speed = nowMs > 0 ? seconds / (nowMs / 1000.0) : 0.0;
    std::fprintf(stderr, "\r%s: %.1f s of %s, %.1f x real time  ", m_program.toLocal8Bit().constData(),
                 seconds, what, speed);
    std::fflush(stderr);
    m_written = true;
}

void TerminalProgress::finish() {
    if (m_written) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        m_written = false;
    }
}
