#pragma once

#include "app/SatelliteChanger.h"
#include "obc-packet-helpers/BatteryPacketV.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacket.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/RenderSink.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "obc-packet-helpers/SpectrumPacket.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace k1obc {

// Turns a classified downlink packet into its title and its multi-line
// readable text for the packet table and the logs. Rendering a telemetry
// packet reports its acknowledged commands, a spectrum part is forwarded to
// spectrum reception and a file fragment to file reassembly, all through the
// sink, before the text is returned.
class PacketRenderer {
public:
    using Satellites = SatelliteChanger::Satellites;

    struct Rendering {
        QString title;
        QString text;
    };

    explicit PacketRenderer(RenderSink& sink) : m_sink(sink) {}

    // The title and text of a packet whose first byte is packetType, received
    // while satellite is selected. packet holds the record that type and
    // satellite select (a VEX-1 Telemetry1 with its front and left slots
    // already exchanged, SolarPanelTelemetryPacket::fromFrame), any value for
    // the repeater types 8 and 9, or the boolean false for the types without
    // a record (6, 33, 34, 129, 130), whose text is empty. Nothing, and no effect, for
    // a combination that no satellite sends (types 2 to 4 with no satellite
    // selected, 6 from KELP-1, 33 and 34 from other than KELP-P, 129 to 131
    // from other than VEX-1, unknown types) or a packet that is not the
    // selected record.
    std::optional<Rendering> render(quint8 packetType, Satellites satellite, const QVariant& packet);

    QString renderTelemetry1(const SolarPanelTelemetryPacket& packet);
    // Ten blocks on KELP-1 (with the two half voltages), six on VEX-1 (no
    // battery blocks), eight otherwise.
    QString renderTelemetry2(const PcuTelemetryPacket& packet, Satellites satellite);
    QString renderTelemetry3(const OnboardTelemetryPacket& packet);
    // The two radiation-sensor blocks are left out on VEX-1.
    QString renderTelemetry3(const OnboardTelemetryPacketPV& packet, Satellites satellite);
    QString renderBeacon(const BeaconPacket& packet);
    QString renderBeacon(const BeaconPacketPV& packet);
    QString renderSpectrum(const SpectrumPacket& packet);
    QString renderFileDownload(const FileDownloadPacket& packet);
    static QString renderBatteryTelemetry(const BatteryPacketV& packet);

    // "ACK: " and, per entry of the three in wire order, identifier + "(" +
    // strength + " dBm) ", each entry reported to the sink.
    QString renderAcknowledgements(const QVariantList& acknowledgedCommands);

private:
    RenderSink& m_sink;
};

} // namespace k1obc
