/*
 * Builds the messages that go to the ground-station server, and sorts and splits the lines that
 * come back. The functions keep no state between calls. A received line is meant to pass
 * isStatusLine first, and only one that it rejects belongs in parseFrameLine, which makes no such
 * test itself.
 */
#include "gnd/GndLinkProtocol.h"

#include <QStringList>

namespace gndlink {

namespace {

struct RateLetter {
    std::uint32_t rateBps;
    char letter;
};

const RateLetter kRateLetters[] = {{500, 'a'},   {1250, 'b'},  {2500, 'c'},  {5000, 'd'},
                                   {12500, 'e'}, {25000, 'f'}, {50000, 'g'}, {125000, 'h'}};

const char* const kStatusLinePrefixes[] = {"log file open", "CTS error"};

// Only lines of more than this many fields carry a signal strength.
constexpr int kMaxFieldsWithoutRssi = 8;

} // namespace

std::optional<QByteArray> dataRateMessage(std::uint32_t rateBps) {
    for (const RateLetter& row : kRateLetters) {
        if (row.rateBps == rateBps) {
            return QByteArray(1, row.letter) + '\n';
        }
    }
    return std::nullopt;
}

QByteArray packetLengthMessage(std::uint32_t lengthBytes) {
    // The width of 4 pads but does not cut: 70 gives i0070 and 12345 gives i12345.
    return QStringLiteral("i%1\n").arg(lengthBytes, 4, 10, QLatin1Char('0')).toLocal8Bit();
}

QByteArray uplinkMessage(const QByteArray& frame, std::uint16_t uplinkId) {
    return 'u' + frame.toHex().toUpper() + ' ' + QByteArray::number(uplinkId) + '\n';
}

bool isStatusLine(const QString& line) {
    for (const char* prefix : kStatusLinePrefixes) {
        if (line.startsWith(QLatin1String(prefix))) {
            return true;
        }
    }
    return false;
}

FrameLine parseFrameLine(const QString& line) {
    const QStringList fields = line.split(QLatin1Char(' '));
    FrameLine result;
    result.frameText = fields.first();
    // The size test comes first, so fields 1 and 2 exist when they are read. A strength that is
    // not a number becomes 0, the same as a line without one.
    if (fields.size() > kMaxFieldsWithoutRssi && fields.at(1) == QLatin1String("RSSI")) {
        result.rssi = fields.at(2).toInt();
    }
    return result;
}

} // namespace gndlink
