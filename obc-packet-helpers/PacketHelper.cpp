/*
 * Makes default packet records for a packet type and turns filled records into display rows. The
 * create functions wrap a fresh record in a QVariant, and an invalid QVariant means that there is
 * no record for the request. For display, packetRows derives the view from the class held in the
 * QVariant, while subsystemRows picks it by name; both pass the rows found in telemetryViews to
 * evaluate together with the data. The functions keep no state between calls, so they can be
 * called in any order.
 */
#include "obc-packet-helpers/PacketHelper.h"

#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "obc-packet-helpers/UplinkAntennaOpenSuccessPacket.h"
#include "obc-packet-helpers/UplinkFileDeletePacket.h"
#include "obc-packet-helpers/UplinkFileDownloadRequestPacket.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"
#include "obc-packet-helpers/UplinkMorseRequestPacket.h"
#include "obc-packet-helpers/UplinkOpenAntennaPacket.h"
#include "obc-packet-helpers/UplinkPingPacket.h"
#include "obc-packet-helpers/UplinkResetPacket.h"
#include "obc-packet-helpers/UplinkSetBeaconPacket.h"
#include "obc-packet-helpers/UplinkSetComParametersPacket.h"
#include "obc-packet-helpers/UplinkSetHamRepeaterModePacket.h"
#include "obc-packet-helpers/UplinkSilentModePacket.h"
#include "obc-packet-helpers/UplinkStartSpectrumAnalyzerPacket.h"
#include "obc-packet-helpers/UplinkTogglePacket.h"
#include "obc-packet-helpers/views/TelemetryViews.h"

namespace k1obc {

namespace {

template <typename Record> QVariant defaultPacket() {
    // fromValue needs the record's Q_DECLARE_METATYPE; the resulting type id is what
    // viewedPacketType compares later.
    return QVariant::fromValue(Record());
}

// The packet type whose view shows a record, known from its class since a
// record made by createDownlink may carry another type byte; 0 for none.
int viewedPacketType(const QVariant& packet) {
    // Ids of user types are assigned at run time and cannot be case labels, hence the chain of
    // comparisons. An invalid QVariant matches none of them and gives 0.
    const int type = packet.userType();
    if (type == qMetaTypeId<SolarPanelTelemetryPacket>())
        return DownlinkPacketType_Telemetry1;
    if (type == qMetaTypeId<PcuTelemetryPacket>())
        return DownlinkPacketType_Telemetry2;
    // Both classes map to one type here; packetRows passes the satellite on beside it to keep the
    // variants apart.
    if (type == qMetaTypeId<OnboardTelemetryPacket>() || type == qMetaTypeId<OnboardTelemetryPacketPV>())
        return DownlinkPacketType_Telemetry3;
    if (type == qMetaTypeId<BeaconPacket>() || type == qMetaTypeId<BeaconPacketPV>())
        return DownlinkPacketType_Beacon;
    if (type == qMetaTypeId<HamRepeaterPacket>())
        return DownlinkPacketType_HamRepeater1;
    if (type == qMetaTypeId<BatteryPacketV>())
        return DownlinkPacketType_Telemetry3_V;
    return 0;
}

} // namespace

PacketHelper::PacketHelper(QObject* parent) : QObject(parent) {}

QVariant PacketHelper::createDownlink(DownlinkPacketType packetType,
                                      SatelliteChanger::Satellites satellite) const {
    using Satellites = SatelliteChanger::Satellites;
    const bool kelp1 = satellite == Satellites::KELP1;
    // Past this check, a false kelp1 means KELP-P or VEX-1, which the two-way choices below rely
    // on.
    if (!kelp1 && satellite != Satellites::KELPP && satellite != Satellites::VEX1)
        return QVariant();
    // Only the low byte counts, as the type takes one byte in a packet: a sign-extended -2 is
    // compared as 254.
    switch (static_cast<int>(packetType) & 0xff) {
    case DownlinkPacketType_Telemetry1:
        return defaultPacket<SolarPanelTelemetryPacket>();
    case DownlinkPacketType_Telemetry2:
        return defaultPacket<PcuTelemetryPacket>();
    case DownlinkPacketType_Telemetry3:
        return kelp1 ? defaultPacket<OnboardTelemetryPacket>() : defaultPacket<OnboardTelemetryPacketPV>();
    case DownlinkPacketType_Beacon:
        return kelp1 ? defaultPacket<BeaconPacket>() : defaultPacket<BeaconPacketPV>();
    case DownlinkPacketType_Telemetry3_V:
        // Only VEX-1 has this battery packet; for the other two satellites the type is known but
        // yields an invalid QVariant.
        return satellite == Satellites::VEX1 ? defaultPacket<BatteryPacketV>() : QVariant();
    // Repeater and file download types also end here, although viewedPacketType recognises a
    // HamRepeaterPacket that comes from elsewhere.
    default:
        return QVariant();
    }
}

// Uplink records do not depend on the satellite. The switch has no default, so compilers that
// check enum switches can report a newly added type that is not handled.
QVariant PacketHelper::createUplink(UplinkPacketType packetType) const {
    switch (packetType) {
    case UplinkPacketType_Ping:
        return defaultPacket<UplinkPingPacket>();
    case UplinkPacketType_Toggle:
        return defaultPacket<UplinkTogglePacket>();
    case UplinkPacketType_Reset:
        return defaultPacket<UplinkResetPacket>();
    case UplinkPacketType_SetComParameters:
        return defaultPacket<UplinkSetComParametersPacket>();
    case UplinkPacketType_StartSpectrumAnalyzer:
        return defaultPacket<UplinkStartSpectrumAnalyzerPacket>();
    case UplinkPacketType_OpenAntenna:
        return defaultPacket<UplinkOpenAntennaPacket>();
    case UplinkPacketType_AntennaOpenSuccess:
        return defaultPacket<UplinkAntennaOpenSuccessPacket>();
    case UplinkPacketType_SetBeacon:
        return defaultPacket<UplinkSetBeaconPacket>();
    case UplinkPacketType_FileDelete:
        return defaultPacket<UplinkFileDeletePacket>();
    case UplinkPacketType_FileDownloadRequest:
        return defaultPacket<UplinkFileDownloadRequestPacket>();
    case UplinkPacketType_MeasurementRequest:
        return defaultPacket<UplinkMeasurementRequestPacket>();
    case UplinkPacketType_MorseRequest:
        return defaultPacket<UplinkMorseRequestPacket>();
    case UplinkPacketType_SetHamRepeaterMode:
        return defaultPacket<UplinkSetHamRepeaterModePacket>();
    case UplinkPacketType_SilentMode:
        return defaultPacket<UplinkSilentModePacket>();
    // These two have no record to create and share the invalid result with values outside the
    // enum.
    case UplinkPacketType_None:
    case UplinkPacketType_HamRepeaterMessage:
        break;
    }
    return QVariant();
}

// The satellite must be the one the packet belongs to: it is passed on without being compared with
// the packet's class.
QVariantList PacketHelper::packetRows(const QVariant& packet, SatelliteChanger::Satellites satellite) const {
    return telemetryViews::evaluate(telemetryViews::packetRows(viewedPacketType(packet), satellite), packet);
}

// Takes a list because the values of one subsystem can come from several packets; the list goes to
// evaluate as it is, without viewedPacketType.
QVariantList PacketHelper::subsystemRows(const QString& subsystem, SatelliteChanger::Satellites satellite,
                                         const QVariantList& latestTelemetry) const {
    return telemetryViews::evaluate(telemetryViews::subsystemRows(subsystem, satellite), latestTelemetry);
}

} // namespace k1obc
