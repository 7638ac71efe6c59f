/*
 * Builds the title and readable text of a downlink packet in two stages. The render method picks a
 * branch from the type byte and the satellite and checks that the variant holds the expected
 * record; a record-specific method then joins a heading, named blocks from SubRecordRenderer and a
 * closing line. The only state is the sink reference. The sink is called while the text is being
 * built, so rendering the same packet twice reports its acknowledgements, spectrum part or file
 * fragment twice.
 */
#include "obc-packet-helpers/PacketRenderer.h"

#include "obc-packet-helpers/ReadableFormat.h"
#include "obc-packet-helpers/SubRecordRenderer.h"

#include <QStringList>

namespace k1obc {

namespace {

using R = SubRecordRenderer;
using Satellites = PacketRenderer::Satellites;
using Rendering = PacketRenderer::Rendering;

// The first line of every packet text and the empty line after it.
QString heading(quint32 timestamp, const char* title) {
    // The heading ends in two newlines, so callers append their first block directly.
    return ReadableFormat::isoTimestamp(timestamp) + QStringLiteral(" === ") + QLatin1String(title) +
           QStringLiteral(" ===\n\n");
}

// A sub-record's block: its name and measurement time on a line of their own.
QString block(const char* name, quint32 timestamp, const QString& text) {
    // The dashed line ends in a newline and the text follows unchanged; separating one block from
    // the next is left to the caller.
    return QStringLiteral("--- ") + QLatin1String(name) + QLatin1Char(' ') +
           ReadableFormat::isoTimestamp(timestamp) + QStringLiteral(" ---\n") + text;
}

// The index counts from zero and the text from one, so index 0 of 12 gives "Part: 1 / 12".
QString partOf(int index, int count) {
    return QStringLiteral("Part: %1 / %2").arg(index + 1).arg(count);
}

// Compares exact meta-type identifiers, so a variant that could merely be converted to Record does
// not match. The boolean false used for recordless types therefore fails this test for every
// record type.
template <typename Record> bool holds(const QVariant& packet) {
    return packet.userType() == qMetaTypeId<Record>();
}

// The rendering of the record the variant holds, or nothing when it holds another.
template <typename Record, typename Render>
std::optional<Rendering> withRecord(const QVariant& packet, const QString& title, Render render) {
    // This test has to come before value<Record>(), which would return a default-constructed
    // record on a mismatch and let an empty packet be rendered and its acknowledgements reported.
    if (!holds<Record>(packet))
        return std::nullopt;
    // The callback runs here, before withRecord returns, so the lambdas in render() can capture
    // locals by reference, and their sink calls happen only for a matching record.
    return Rendering{title, render(packet.value<Record>())};
}

} // namespace

// Produces the last line of the telemetry and beacon texts. An entry with identifier 5 received at
// -97 dBm gives "ACK: 5(-97 dBm) ", with the trailing space kept; an empty list gives just "ACK: "
// and no sink call.
QString PacketRenderer::renderAcknowledgements(const QVariantList& acknowledgedCommands) {
    QString text = QStringLiteral("ACK: ");
    for (const QVariant& entry : acknowledgedCommands) {
        const AcknowledgedCommand command = entry.value<AcknowledgedCommand>();
        // No entry is filtered out or merged here: repeated identifiers are reported once per
        // entry, in list order.
        m_sink.commandAcknowledged(command.commandId());
        text += QString::number(command.commandId()) + QLatin1Char('(') +
                QString::number(command.receivedRssi()) + QStringLiteral(" dBm) ");
    }
    return text;
}

// Each block carries the measurement time of its own panel, while the heading carries the time of
// the packet; the two may differ.
QString PacketRenderer::renderTelemetry1(const SolarPanelTelemetryPacket& packet) {
    const QStringList blocks = {
        block("Front", packet.front().timestamp(), R::renderSolarPanel(packet.front())),
        block("Back", packet.back().timestamp(), R::renderSolarPanel(packet.back())),
        block("Right", packet.right().timestamp(), R::renderSolarPanel(packet.right())),
        block("Left", packet.left().timestamp(), R::renderSolarPanel(packet.left())),
        block("Top", packet.top().timestamp(), R::renderSolarPanel(packet.top())),
        block("Bottom", packet.bottom().timestamp(), R::renderSolarPanel(packet.bottom())),
    };
    // The join puts one newline between blocks and none after the last, so the two newlines added
    // here set off the acknowledgement line.
    return heading(packet.timestamp(), "Telemetry1") + blocks.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n") + renderAcknowledgements(packet.acknowledgedCommands());
}

// The text order is deployment, battery, bus, SDC, which differs from the record, where the SDC
// data (offset 23) comes before the batteries (57) and buses (79).
QString PacketRenderer::renderTelemetry2(const PcuTelemetryPacket& packet, Satellites satellite) {
    QStringList blocks = {
        block("PCU1Depl", packet.deployment1().timestamp(), R::renderPcuDeployment(packet.deployment1())),
        block("PCU2Depl", packet.deployment2().timestamp(), R::renderPcuDeployment(packet.deployment2())),
    };
    // Only the display depends on the satellite: the record has the battery fields at the same
    // offsets everywhere, but they are not shown for VEX-1, whose battery panels arrive in a
    // packet type of their own.
    if (satellite != Satellites::VEX1) {
        blocks << block("PCU1Battery", packet.battery1().timestamp(), R::renderPcuBattery(packet.battery1()))
               << block("PCU2Battery", packet.battery2().timestamp(), R::renderPcuBattery(packet.battery2()));
    }
    // These four are appended on every satellite, after the optional battery blocks, so the order
    // stays the same whether or not those are present.
    blocks << block("PCU1Bus", packet.bus1().timestamp(), R::renderPcuBus(packet.bus1()))
           << block("PCU2Bus", packet.bus2().timestamp(), R::renderPcuBus(packet.bus2()))
           << block("PCU1SDC", packet.sdc1().timestamp(), R::renderPcuSdc(packet.sdc1()))
           << block("PCU2SDC", packet.sdc2().timestamp(), R::renderPcuSdc(packet.sdc2()));
    // The two voltages are bare lines without a dashed heading or time, because they are plain
    // fields of the packet and not sub-records with a time stamp.
    if (satellite == Satellites::KELP1) {
        blocks << QStringLiteral("PCU1V[mV]:") + QString::number(packet.pcu1Voltage())
               << QStringLiteral("PCU2V[mV]:") + QString::number(packet.pcu2Voltage());
    }
    return heading(packet.timestamp(), "Telemetry2") + blocks.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n") + renderAcknowledgements(packet.acknowledgedCommands());
}

// The OBC block gets a fixed heading instead of block(), so it shows no measurement time on its
// heading line, unlike COM, TID1 and TID2.
QString PacketRenderer::renderTelemetry3(const OnboardTelemetryPacket& packet) {
    return heading(packet.timestamp(), "Telemetry3") + QStringLiteral("--- OBC ---\n") +
           R::renderObc(packet.obc()) + QLatin1Char('\n') +
           block("COM", packet.com().timestamp(), R::renderCom(packet.com())) + QLatin1Char('\n') +
           block("TID1", packet.tid1().timestamp(), R::renderTid(packet.tid1())) + QLatin1Char('\n') +
           block("TID2", packet.tid2().timestamp(), R::renderTid(packet.tid2())) + QStringLiteral("\n\n") +
           renderAcknowledgements(packet.acknowledgedCommands());
}

// Differs from the other overload in the OBC record, which needs renderObcPV, and in the optional
// TID blocks; COM is rendered by the same helper in both.
QString PacketRenderer::renderTelemetry3(const OnboardTelemetryPacketPV& packet, Satellites satellite) {
    QString text = heading(packet.timestamp(), "Telemetry3") + QStringLiteral("--- OBC ---\n") +
                   R::renderObcPV(packet.obc()) + QLatin1Char('\n') +
                   block("COM", packet.com().timestamp(), R::renderCom(packet.com()));
    // The newline is added in front of each optional block rather than after COM, so leaving both
    // out does not leave an extra empty line before the acknowledgements.
    if (satellite != Satellites::VEX1) {
        text += QLatin1Char('\n') + block("TID1", packet.tid1().timestamp(), R::renderTid(packet.tid1())) +
                QLatin1Char('\n') + block("TID2", packet.tid2().timestamp(), R::renderTid(packet.tid2()));
    }
    return text + QStringLiteral("\n\n") + renderAcknowledgements(packet.acknowledgedCommands());
}

// The message is inserted as received, between the heading and the diagnostic block.
QString PacketRenderer::renderBeacon(const BeaconPacket& packet) {
    return heading(packet.timestamp(), "Beacon") + packet.message() +
           QStringLiteral("\n\n--- DiagnosticInfo ---\n") + R::renderDiagnosticInfo(packet.diag()) +
           QStringLiteral("\n\n") + renderAcknowledgements(packet.acknowledgedCommands());
}

// The same layout as the other overload; the parameter type selects it, and with it the diagnostic
// renderer that fits this record.
QString PacketRenderer::renderBeacon(const BeaconPacketPV& packet) {
    return heading(packet.timestamp(), "Beacon") + packet.message() +
           QStringLiteral("\n\n--- DiagnosticInfo ---\n") + R::renderDiagnosticInfoPV(packet.diag()) +
           QStringLiteral("\n\n") + renderAcknowledgements(packet.acknowledgedCommands());
}

// The whole packet goes to the sink, while the text only names the part; the spectrum data itself
// does not appear in it.
QString PacketRenderer::renderSpectrum(const SpectrumPacket& packet) {
    m_sink.spectrumPacketReceived(packet);
    return heading(packet.timestamp(), "Spectrum") + partOf(packet.index(), packet.count());
}

// The fragment is handed over before its text is built; the text shows the file entry and the part
// number, not the content.
QString PacketRenderer::renderFileDownload(const FileDownloadPacket& packet) {
    m_sink.fileFragmentReceived(packet);
    return heading(packet.timestamp(), "FileDownload") + R::renderFileEntry(packet.entry()) +
           QLatin1Char('\n') + partOf(packet.index(), packet.count());
}

// Static because it uses no sink: this text has no acknowledgement line.
QString PacketRenderer::renderBatteryTelemetry(const BatteryPacketV& packet) {
    const BatteryTelemetryV panels[] = {packet.panel1(), packet.panel2(), packet.panel3(), packet.panel4()};
    QString text = heading(packet.timestamp(), "Battery telemetry");
    // k is the panel number shown to the reader and passed to renderBatteryPanel, so the array is
    // read at k - 1: k = 1 takes panels[0], which is panel1. A newline follows each panel, the
    // last one included.
    for (int k = 1; k <= 4; ++k) {
        // No space between the panel's time and the dashes.
        text += ReadableFormat::isoTimestamp(panels[k - 1].timestamp()) +
                QStringLiteral("--- Panel %1 ---\n").arg(k) + R::renderBatteryPanel(panels[k - 1], k) +
                QLatin1Char('\n');
    }
    return text;
}

// Every branch yields either a complete Rendering or nothing, and the type and record checks
// precede any sink call, so a rejected packet leaves no trace in the sink.
std::optional<Rendering> PacketRenderer::render(quint8 packetType, Satellites satellite,
                                                const QVariant& packet) {
    // With no satellite selected all three flags are false, which rejects the satellite-dependent
    // types below but still lets Telemetry1, spectrum, file download and repeater packets through.
    const bool kelp1 = satellite == Satellites::KELP1;
    const bool kelpP = satellite == Satellites::KELPP;
    const bool vex1 = satellite == Satellites::VEX1;
    // Gives a title with empty text and never looks at the variant, so the satellite check at each
    // use is the only condition.
    const auto recordless = [](const char* title) { return Rendering{QLatin1String(title), QString()}; };

    switch (packetType) {
    // No satellite check: one record type serves this packet everywhere.
    case DownlinkPacketType_Telemetry1:
        return withRecord<SolarPanelTelemetryPacket>(packet, QStringLiteral("Telemetry 1/4"),
                                                     [this](const auto& p) { return renderTelemetry1(p); });
    case DownlinkPacketType_Telemetry2:
        if (!kelp1 && !kelpP && !vex1)
            return std::nullopt;
        return withRecord<PcuTelemetryPacket>(packet, QStringLiteral("Telemetry 2/4"),
                                              [&](const auto& p) { return renderTelemetry2(p, satellite); });
    // The satellite decides which record is expected, so a KELP-1 record arriving while KELP-P is
    // selected fails the check in withRecord and yields nothing.
    case DownlinkPacketType_Telemetry3:
        if (kelp1)
            return withRecord<OnboardTelemetryPacket>(packet, QStringLiteral("Telemetry 3/4"),
                                                      [this](const auto& p) { return renderTelemetry3(p); });
        if (kelpP || vex1)
            return withRecord<OnboardTelemetryPacketPV>(
                packet, QStringLiteral("Telemetry 3/4"),
                [&](const auto& p) { return renderTelemetry3(p, satellite); });
        return std::nullopt;
    // The same split as Telemetry3; the type of p then picks the matching renderBeacon overload.
    case DownlinkPacketType_Beacon:
        if (kelp1)
            return withRecord<BeaconPacket>(packet, QStringLiteral("Telemetry 4/4"),
                                            [this](const auto& p) { return renderBeacon(p); });
        if (kelpP || vex1)
            return withRecord<BeaconPacketPV>(packet, QStringLiteral("Telemetry 4/4"),
                                              [this](const auto& p) { return renderBeacon(p); });
        return std::nullopt;
    // withRecord does not fit here because it takes a finished title, and this one needs the index
    // and count from the record; the type check is therefore repeated by hand.
    case DownlinkPacketType_SpectrumResult: {
        if (!holds<SpectrumPacket>(packet))
            return std::nullopt;
        const SpectrumPacket spectrum = packet.value<SpectrumPacket>();
        // Index 0 of 12 gives the title "Spectrum data 1/12", the same one-based numbering that
        // partOf uses in the text.
        return Rendering{
            QStringLiteral("Spectrum data %1/%2").arg(spectrum.index() + 1).arg(spectrum.count()),
            renderSpectrum(spectrum)};
    }
    case DownlinkPacketType_FileInfo:
        // The condition groups as (kelpP || vex1) ? ... : ..., and the explicit std::optional
        // gives both branches a common type with std::nullopt.
        return kelpP || vex1 ? std::optional(recordless("File info")) : std::nullopt;
    // Handled like the spectrum part: check the type, read the numbers for the title, then let
    // renderFileDownload notify the sink.
    case DownlinkPacketType_FileDownload: {
        if (!holds<FileDownloadPacket>(packet))
            return std::nullopt;
        const FileDownloadPacket fragment = packet.value<FileDownloadPacket>();
        return Rendering{
            QStringLiteral("File download %1/%2").arg(fragment.index() + 1).arg(fragment.count()),
            renderFileDownload(fragment)};
    }
    // Fixed title and text for both types, whatever the satellite and whatever the variant holds.
    case DownlinkPacketType_HamRepeater1:
    case DownlinkPacketType_HamRepeater2:
        return Rendering{QStringLiteral("HAM repeater"), QStringLiteral("HAM repeater packet")};
    case DownlinkPacketType_Telemetry1_B:
        return kelpP ? std::optional(recordless("KELP-P - Telemetry 1/2")) : std::nullopt;
    case DownlinkPacketType_Telemetry2_B:
        return kelpP ? std::optional(recordless("KELP-P - Telemetry 2/2")) : std::nullopt;
    case DownlinkPacketType_Telemetry1_V:
        return vex1 ? std::optional(recordless("VEX-1 - Telemetry 1/3")) : std::nullopt;
    case DownlinkPacketType_Telemetry2_V:
        return vex1 ? std::optional(recordless("VEX-1 - Telemetry 2/3")) : std::nullopt;
    // The satellite is checked first; the lambda captures nothing because renderBatteryTelemetry
    // is static.
    case DownlinkPacketType_Telemetry3_V:
        if (!vex1)
            return std::nullopt;
        return withRecord<BatteryPacketV>(packet, QStringLiteral("VEX-1 - Telemetry 3/3"),
                                          [](const auto& p) { return renderBatteryTelemetry(p); });
    default:
        return std::nullopt;
    }
}

} // namespace k1obc
