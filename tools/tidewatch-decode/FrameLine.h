#pragma once

#include <QDateTime>
#include <QString>

// One input line: a frame in hexadecimal, alone or in a line of the packet
// log ("Timestamp: <ISO 8601>\tSource: <source>\tENCODED data: <hex>").
struct FrameLine {
    // When the frame was received; invalid for a bare frame.
    QDateTime receivedAt;
    QString hex;

    // The line without surrounding white space; an empty line gives an empty frame.
    static FrameLine parse(const QString& line);
};
