/*
 * Maps a packet's type byte to the record class that parses it and wraps the result in a QVariant.
 * Three outcomes must stay apart for callers: a record, a valid QVariant holding false for a known
 * type without one, and an invalid QVariant for an empty packet or an unknown type. The satellite
 * matters where one type byte stands for different layouts.
 */
#include "decoding/DownlinkRecordBuilder.h"

#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "obc-packet-helpers/SpectrumPacket.h"

using namespace k1obc;

namespace {

// Record must be a type known to Qt's meta-type system; receivers get it back with value() of that
// same class.
template <typename Record> QVariant recordOf(const QByteArray& packet) {
    return QVariant::fromValue(Record::fromBytes(packet));
}

} // namespace

QVariant DownlinkRecordBuilder::build(const QByteArray& packet, SatelliteChanger::Satellites satellite) {
    if (packet.isEmpty())
        return QVariant();
    // KELP-1 has its own computer and beacon layouts; KELP-P and VEX-1 share theirs.
    const bool kelp1 = satellite == SatelliteChanger::Satellites::KELP1;
    switch (quint8(packet.at(0))) {
    case DownlinkPacketType_Telemetry1:
        // The satellite is passed on here instead of picking between two classes.
        return QVariant::fromValue(SolarPanelTelemetryPacket::fromFrame(packet, satellite));
    case DownlinkPacketType_Telemetry2:
        return recordOf<PcuTelemetryPacket>(packet);
    // Any selection other than KELP-1, UNSET included, gets the shared layout.
    case DownlinkPacketType_Telemetry3:
        return kelp1 ? recordOf<OnboardTelemetryPacket>(packet) : recordOf<OnboardTelemetryPacketPV>(packet);
    case DownlinkPacketType_Beacon:
        return kelp1 ? recordOf<BeaconPacket>(packet) : recordOf<BeaconPacketPV>(packet);
    case DownlinkPacketType_SpectrumResult:
        return recordOf<SpectrumPacket>(packet);
    case DownlinkPacketType_FileDownload:
        return recordOf<FileDownloadPacket>(packet);
    case DownlinkPacketType_HamRepeater1:
    case DownlinkPacketType_HamRepeater2:
        return recordOf<HamRepeaterPacket>(packet);
    case DownlinkPacketType_Telemetry3_V:
        return recordOf<BatteryPacketV>(packet);
    case DownlinkPacketType_FileInfo:
    case DownlinkPacketType_Telemetry1_B:
    case DownlinkPacketType_Telemetry2_B:
    case DownlinkPacketType_Telemetry1_V:
    case DownlinkPacketType_Telemetry2_V:
        return QVariant(false);
    default:
        return QVariant();
    }
}
