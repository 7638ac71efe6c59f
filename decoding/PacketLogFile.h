#pragma once

#include <QDateTime>
#include <QString>

// The station's record of every plausible packet, one line each, as it was
// received: "Timestamp: <ISO 8601>\tSource: <source>\tENCODED data: <hex>".
class PacketLogFile {
public:
    // Opens, appends and closes at once, so that the file is complete at any time.
    static void append(const QString& path, const QDateTime& timestamp, const QString& source,
                       const QString& encodedHex);
};
