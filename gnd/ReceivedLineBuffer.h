#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Cuts the text that the ground-station server sends into lines. A line may
// arrive over several reads; text without a line feed waits in the buffer.
class ReceivedLineBuffer {
public:
    // Eight times the longest frame line: an RA2048 frame of 4108 bytes is
    // 8216 hexadecimal digits, plus its fields.
    static constexpr int maxPendingChars = 65536;

    // Appends one read (UTF-8; NUL bytes are dropped) and returns the lines it
    // completed, trimmed of surrounding white space. A pending text that grows
    // beyond maxPendingChars is dropped with a warning, together with the rest
    // of its line.
    QStringList append(const QByteArray& bytes);
    // Received text not yet ended by a line feed.
    const QString& pending() const { return m_pending; }

private:
    QString m_pending;
    bool m_skippingRestOfLine = false;
};
