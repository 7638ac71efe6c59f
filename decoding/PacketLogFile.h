#pragma once

#include <QDateTime>
#include <QString>

// The station's record of every plausible packet, one line each, as it was
// received: "Timestamp: <ISO 8601>\tSource: <source>\tENCODED data: <hex>".
class PacketLogFile {
public:
    // A frame as a line of the log gives it.
    struct Frame {
        // When the frame was received; invalid for a bare frame.
        QDateTime receivedAt;
        QString hex;
    };

    // Well above the longest line the station writes: a 4108-byte framed
    // RA2048 frame is 8216 hexadecimal digits.
    static constexpr int maxLineBytes = 64 * 1024;

    // Opens, appends and closes at once, so that the file is complete at any time.
    static void append(const QString& path, const QDateTime& timestamp, const QString& source,
                       const QString& encodedHex);

    // The frame of a log line, or a bare hexadecimal frame: the line without
    // surrounding white space (an empty line gives an empty frame). The
    // fields are found in place, so that a line of many separators costs no
    // memory beyond itself.
    static Frame readFrame(const QString& line);
};
