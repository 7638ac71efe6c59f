#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The text protocol between this client and the ground-station server. Every
// message is one line of ASCII ended by a line feed.
//
// Client to server:
//   "a".."h"           downlink data rate 500, 1250, 2500, 5000, 12500, 25000, 50000, 125000 bit/s
//   "i" + length       downlink frame length in bytes, decimal, at least four digits ("i0070")
//   "u" + frame + " " + uplink ID
//                      an uplink frame in upper-case hexadecimal and its uplink ID in decimal
//                      (sent only by the uplink-enabled build)
// Server to client:
//   status lines beginning with "log file open" or "CTS error";
//   frame lines: the frame in hexadecimal, optionally followed by space-separated
//   fields; a line of more than eight fields whose second field is "RSSI" carries
//   the signal strength in the third.
namespace gndlink {

// The two-byte rate message, or nothing for a rate the server does not know.
std::optional<QByteArray> dataRateMessage(std::uint32_t rateBps);
QByteArray packetLengthMessage(std::uint32_t lengthBytes);
QByteArray uplinkMessage(const QByteArray& frame, std::uint16_t uplinkId);

bool isStatusLine(const QString& line);

struct FrameLine {
    QString frameText;
    int rssi = 0;
};
// A trimmed, non-empty line that is not a status line.
FrameLine parseFrameLine(const QString& line);

} // namespace gndlink
