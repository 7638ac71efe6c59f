#pragma once

#include <QElapsedTimer>
#include <QString>

// A line on standard error that a long run rewrites in place, a few times a
// second, while standard error is a terminal; silent otherwise, so logs and
// pipes get no carriage returns.
class TerminalProgress {
public:
    explicit TerminalProgress(const QString& program);
    ~TerminalProgress();

    // "<program>: <seconds> s of <what>, <speed> x real time".
    void update(double seconds, const char* what);
    // Clears the line.
    void finish();

private:
    QString m_program;
    bool m_shown;
    bool m_written = false;
    QElapsedTimer m_clock;
    qint64 m_lastUpdateMs = -1000;
};
