/*
 * Judges a decoded packet by its first bytes against a table keyed by the type byte. isPlausible
 * finds the row, checks the sender, makes sure the fields it will read are present, then compares
 * part counters and time stamp. The exact length is left out of that verdict and served separately
 * by requiredLength, so a plausible packet may still have the wrong size.
 */
#include "decoding/DownlinkPacketRules.h"

#include "obc-packet-helpers/k1obc.h"

#include <QtEndian>

namespace {

using Satellites = SatelliteChanger::Satellites;

struct TypeRule {
    quint8 type;
    int lengthBytes;
    // Start of the four-byte little-endian time stamp, counted from the type byte at 0.
    int timestampOffset;
    // The only satellite that sends the type; UNSET when every selection admits it.
    Satellites onlyFrom;
};

const TypeRule kRules[] = {
    {k1obc::DownlinkPacketType_Telemetry1, 128, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_Telemetry2, 128, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_Telemetry3, 128, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_Beacon, 128, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_SpectrumResult, 256, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_FileInfo, 128, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_FileDownload, 256, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_HamRepeater1, 256, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_HamRepeater2, 256, 1, Satellites::UNSET},
    {k1obc::DownlinkPacketType_Telemetry1_B, 128, 5, Satellites::KELPP},
    {k1obc::DownlinkPacketType_Telemetry2_B, 128, 2, Satellites::KELPP},
    {k1obc::DownlinkPacketType_Telemetry1_V, 128, 5, Satellites::VEX1},
    {k1obc::DownlinkPacketType_Telemetry2_V, 128, 2, Satellites::VEX1},
    {k1obc::DownlinkPacketType_Telemetry3_V, 128, 1, Satellites::VEX1},
};

// Spectrum part: index at 14, count at 15. File fragment: 16-bit index at 5, count at 7.
constexpr int kSpectrumIndexAt = 14;
constexpr int kSpectrumCountAt = 15;
constexpr int kFragmentIndexAt = 5;
constexpr int kFragmentCountAt = 7;

const TypeRule* ruleFor(quint8 type) {
    for (const TypeRule& rule : kRules) {
        if (rule.type == type)
            return &rule;
    }
    return nullptr;
}

const uchar* at(const QByteArray& packet, int offset) {
    return reinterpret_cast<const uchar*>(packet.constData()) + offset;
}

// Reads byte 0 unchecked, so the packet must not be empty. An index equal to the count still
// passes.
bool countersConsistent(const QByteArray& packet) {
    switch (quint8(packet.at(0))) {
    case k1obc::DownlinkPacketType_SpectrumResult:
        return packet.size() > kSpectrumCountAt &&
               quint8(packet.at(kSpectrumIndexAt)) <= quint8(packet.at(kSpectrumCountAt));
    case k1obc::DownlinkPacketType_FileDownload:
        return packet.size() >= kFragmentCountAt + 2 &&
               qFromLittleEndian<quint16>(at(packet, kFragmentIndexAt)) <=
                   qFromLittleEndian<quint16>(at(packet, kFragmentCountAt));
    default:
        return true;
    }
}

} // namespace

bool DownlinkPacketRules::isPlausible(const QByteArray& packet, Satellites satellite, qint64 receivedAtSecs) {
    if (packet.isEmpty())
        return false;
    const TypeRule* rule = ruleFor(quint8(packet.at(0)));
    // With UNSET selected, types bound to one satellite are refused.
    if (!rule || (rule->onlyFrom != Satellites::UNSET && rule->onlyFrom != satellite))
        return false;
    // An offset of 5 needs at least 9 bytes; without this test the read below could run past the
    // packet.
    if (packet.size() < rule->timestampOffset + 4 || !countersConsistent(packet))
        return false;
    const qint64 t = qFromLittleEndian<qint32>(at(packet, rule->timestampOffset));
    // A restarted clock is accepted whatever the reception time; a negative stamp falls through to
    // the window below.
    if (t >= 0 && t <= plausibleSpanSeconds)
        return true;
    return t >= receivedAtSecs - plausibleSpanSeconds && t <= receivedAtSecs + plausibleSpanSeconds;
}

int DownlinkPacketRules::requiredLength(quint8 packetType) {
    const TypeRule* rule = ruleFor(packetType);
    return rule ? rule->lengthBytes : 0;
}
