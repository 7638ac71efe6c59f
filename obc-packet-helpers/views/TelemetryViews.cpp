/*
 * Builds lists of labelled rows and later turns them into display objects. packetRows() picks rows
 * by packet type and satellite, with paths that start at the packet itself. subsystemRows() may
 * gather rows from several packets, so its paths begin with a slot name such as t3. evaluate()
 * formats either kind, and its overload has to match: one packet for packetRows(), the list of
 * latest packets for subsystemRows(). The rows hold no telemetry values, so one list can be
 * evaluated again for newer packets.
 */
#include "obc-packet-helpers/views/TelemetryViews.h"

#include "obc-packet-helpers/k1obc.h"
#include "obc-packet-helpers/views/TelemetryRowFormatter.h"
#include "obc-packet-helpers/views/TelemetryViewGroups.h"

namespace k1obc {
namespace telemetryViews {

namespace groups = telemetryGroups;
using Satellites = SatelliteChanger::Satellites;

namespace {

// The number after the "t" is the packet's one-based place in the latestTelemetry list. evaluate()
// parses it back out of the row's path, so renaming a slot or reordering that list changes which
// packet its rows read.
const QString kSolar = QStringLiteral("t1");
const QString kPcu = QStringLiteral("t2");
const QString kOnboard = QStringLiteral("t3");
const QString kBeacon = QStringLiteral("t4");
const QString kBattery = QStringLiteral("t5");

// Shared by the packet view and the PCU subsystem view, so it leaves the choice of slot to the
// caller. Separate loops keep PCU1 and PCU2 of one kind together: both deployments, then both
// SDCs, and so on. VEX-1 gets no battery rows here, and only KELP-1 gets the voltages.
void pcuView(TelemetryViewBuilder& view, Satellites satellite) {
    for (int pcu = 1; pcu <= 2; ++pcu)
        groups::pcuDeployment(view, pcu);
    for (int pcu = 1; pcu <= 2; ++pcu)
        groups::pcuSdc(view, pcu);
    if (satellite != Satellites::VEX1) {
        for (int pcu = 1; pcu <= 2; ++pcu)
            groups::pcuBattery(view, pcu);
    }
    for (int pcu = 1; pcu <= 2; ++pcu)
        groups::pcuBus(view, pcu);
    if (satellite == Satellites::KELP1)
        groups::pcuVoltages(view);
}

// KELP-1 has numbered status fields for two sets of devices, hence two SPI rows, while the other
// satellites have one unnumbered set. Each list entry pairs a field below obc.obcBoardStatus with
// its display label, so the field part must match the packet's property name exactly.
void onboardPacketView(TelemetryViewBuilder& view, Satellites satellite) {
    const bool kelp1 = satellite == Satellites::KELP1;
    groups::obcReadings(view, kelp1);
    if (kelp1) {
        view.add(QStringLiteral("OBC"), QStringLiteral("SPI 1"), QStringLiteral("obc.obcBoardStatus"),
                 RowFormat::Flags, {}, {}, QStringLiteral("motionSensor1Status:MPU1,flash1Status:Flash1,rtcc1Status:RTCC1"));
        view.add(QStringLiteral("OBC"), QStringLiteral("SPI 2"), QStringLiteral("obc.obcBoardStatus"),
                 RowFormat::Flags, {}, {}, QStringLiteral("motionSensor2Status:MPU2,flash2Status:Flash2,rtcc2Status:RTCC2"));
    } else {
        view.add(QStringLiteral("OBC"), QStringLiteral("SPI"), QStringLiteral("obc.obcBoardStatus"), RowFormat::Flags,
                 {}, {}, QStringLiteral("motionSensorStatus:MPU,flashStatus:Flash,rtccStatus:RTCC"));
    }
    groups::com(view, kelp1);
    // VEX-1 gets no TID rows here, just as subsystemRows() gives it no TID view.
    if (satellite != Satellites::VEX1) {
        groups::tid(view, 1);
        groups::tid(view, 2);
    }
}

void beaconPacketView(TelemetryViewBuilder& view, Satellites satellite) {
    const QString beacon = QStringLiteral("Beacon");
    const QString diag = QStringLiteral("Diag");
    view.add(beacon, QStringLiteral("Message"), QStringLiteral("message"), RowFormat::Text);
    // Everything after this return reads fields that are shown for KELP-1 alone; the other
    // satellites get the message and the shared reception counters.
    if (satellite != Satellites::KELP1) {
        groups::diagnosticCounters(view, diag);
        return;
    }
    view.add(beacon, QStringLiteral("Version info"), QStringLiteral("versionInfo"), RowFormat::Text);
    view.add(diag, QStringLiteral("RX garbage packets"), QStringLiteral("diag.receivedGarbagePackets"));
    view.add(diag, QStringLiteral("RX bad serial packets"), QStringLiteral("diag.receivedBadSerialPackets"));
    view.add(diag, QStringLiteral("RX invalid packets"), QStringLiteral("diag.receivedInvalidPackets"));
    view.add(diag, QStringLiteral("Last uplink timestamp"), QStringLiteral("diag.lastUplinkTimestamp"),
             RowFormat::Timestamp);
    view.add(diag, QStringLiteral("OBC uptime"), QStringLiteral("diag.obcUptimeMin"), RowFormat::Number,
             QStringLiteral("min"));
    view.add(diag, QStringLiteral("COM uptime"), QStringLiteral("diag.comUptimeMin"), RowFormat::Number,
             QStringLiteral("min"));
    view.add(diag, QStringLiteral("TX voltage drop"), QStringLiteral("diag.txVoltageDrop_10mV"), RowFormat::Times10,
             QStringLiteral("mV"));
    view.add(diag, QStringLiteral("Timed task count"), QStringLiteral("diag.taskCount"));
    view.add(diag, QStringLiteral("Energy mode"), QStringLiteral("diag.status.energyMode"), RowFormat::EnumName);
    view.add(diag, QStringLiteral("TCXO works"), QStringLiteral("diag.status.tcxoWorks"));
    // The two texts follow the flag's value, the one for false first, so swapping them would
    // invert the display.
    view.add(diag, QStringLiteral("Filesystem"), QStringLiteral("diag.status.filesystemOk"), RowFormat::Choice, {}, {},
             QStringLiteral("not OK|OK"));
    view.add(diag, QStringLiteral("Current flash"), QStringLiteral("diag.status.filesystemUsesFlash2"),
             RowFormat::Choice, {}, {}, QStringLiteral("Flash 1|Flash 2"));
}

void hamRepeaterPacketView(TelemetryViewBuilder& view) {
    const QString group = QStringLiteral("-");
    view.add(group, QStringLiteral("Timestamp"), QStringLiteral("timestamp"), RowFormat::Timestamp);
    view.add(group, QStringLiteral("Signature"), QStringLiteral("signature"), RowFormat::Hex);
    // Labels count from one but list indexes from zero: message 7 becomes "MSG8" and reads
    // messageList[7].
    for (int message = 0; message < 8; ++message)
        view.add(group, QStringLiteral("MSG%1").arg(message + 1), QStringLiteral("messageList[%1]").arg(message),
                 RowFormat::HamMessage);
}

void batteryPacketView(TelemetryViewBuilder& view) {
    view.add(QStringLiteral("-"), QStringLiteral("Timestamp"), QStringLiteral("timestamp"), RowFormat::Timestamp);
    for (int panel = 1; panel <= 4; ++panel)
        groups::batteryPanel(view, panel);
}

// Leaves the builder reading the PCU packet. A caller that adds rows of another packet afterwards
// must call readFrom() again.
void addPcuConsumption(TelemetryViewBuilder& view) {
    view.readFrom(kPcu);
    for (int pcu = 1; pcu <= 2; ++pcu) {
        const QString group = QStringLiteral("PCU%1-Bus").arg(pcu);
        // The trailing dot lets field names be appended directly: for PCU 2 the path becomes
        // "bus2.obc1CurrentConsumption_mA". Each PCU reports the consumption of both OBCs, so the
        // two loops' worth of rows are not duplicates.
        const QString path = QStringLiteral("bus%1.").arg(pcu);
        view.add(group, QStringLiteral("Timestamp"), path + "timestamp", RowFormat::Timestamp, {}, atLeast(1));
        view.add(group, QStringLiteral("OBC1 consumption"), path + "obc1CurrentConsumption_mA", RowFormat::Number, {},
                 atMost(40));
        view.add(group, QStringLiteral("OBC2 consumption"), path + "obc2CurrentConsumption_mA", RowFormat::Number, {},
                 atMost(40));
    }
}

// Collects rows from three packets in turn: onboard, beacon, then PCU. Each readFrom() applies to
// the rows added after it, so a row moved across such a call would look for its field in the wrong
// packet.
void addObcSubsystem(TelemetryViewBuilder& view, bool kelp1) {
    const QString group = QStringLiteral("OBC");
    view.readFrom(kOnboard);
    view.add(group, QStringLiteral("Timestamp"), QStringLiteral("timestamp"), RowFormat::Timestamp, {}, atLeast(1));
    groups::obcReadings(view, kelp1);
    // Pairs of display label and field name stem. They differ for the MPU, whose fields start with
    // "motionSensor".
    const char* const devices[][2] = {{"Flash", "flash"}, {"RTCC", "rtcc"}, {"MPU", "motionSensor"}};
    for (const auto& device : devices) {
        const QString label = QString::fromLatin1(device[0]);
        // The stem gets a number only on KELP-1: "flash" gives flash1Status and flash2Status
        // there, labelled "Flash 1 status" and "Flash 2 status", but a single flashStatus
        // elsewhere.
        const QString field = QStringLiteral("obc.obcBoardStatus.") + device[1];
        if (kelp1) {
            for (int number = 1; number <= 2; ++number)
                view.add(group, QStringLiteral("%1 %2 status").arg(label).arg(number),
                         field + QString::number(number) + "Status", RowFormat::Number, {}, atLeast(1));
        } else {
            view.add(group, label + " status", field + "Status", RowFormat::Number, {}, atLeast(1));
        }
    }
    view.readFrom(kBeacon);
    if (kelp1) {
        // The beacon's version text carries the checksum of the software in flash.
        view.add(group, QStringLiteral("OBC flash checksum"), QStringLiteral("versionInfo"), RowFormat::Text);
        view.add(group, QStringLiteral("Last uplink timestamp"), QStringLiteral("diag.lastUplinkTimestamp"),
                 RowFormat::Timestamp);
        view.add(group, QStringLiteral("OBC uptime"), QStringLiteral("diag.obcUptimeMin"), RowFormat::Number,
                 QStringLiteral("min"));
        view.add(group, QStringLiteral("TX voltage drop"), QStringLiteral("diag.txVoltageDrop_10mV"),
                 RowFormat::Times10, QStringLiteral("mV"));
        view.add(group, QStringLiteral("Timed task count"), QStringLiteral("diag.taskCount"));
        view.add(group, QStringLiteral("Energy mode"), QStringLiteral("diag.status.energyMode"), RowFormat::EnumName);
        view.add(group, QStringLiteral("TCXO works"), QStringLiteral("diag.status.tcxoWorks"));
    } else {
        // The counters go into the OBC group here, whereas the beacon packet view puts the same
        // ones under "Diag".
        groups::diagnosticCounters(view, group);
    }
    view.add(QStringLiteral("Beacon"), QStringLiteral("Message"), QStringLiteral("message"), RowFormat::Text);
    // Comes last because it switches the builder to the PCU packet.
    addPcuConsumption(view);
}

// Adds the currents and the transmit settings as separate groups so that KELP-1's uptime row,
// which comes from another packet, can stand between them.
void addComSubsystem(TelemetryViewBuilder& view, bool kelp1) {
    view.readFrom(kOnboard);
    groups::com(view, kelp1);
    view.add(QStringLiteral("OBC"), QStringLiteral("Timestamp"), QStringLiteral("timestamp"), RowFormat::Timestamp, {},
             atLeast(1));
    groups::comCurrents(view);
    if (kelp1) {
        // Only KELP-1's beacon reports the radio's uptime.
        view.readFrom(kBeacon);
        view.add(QStringLiteral("OBC"), QStringLiteral("COM uptime"), QStringLiteral("diag.comUptimeMin"),
                 RowFormat::Number, QStringLiteral("min"));
        // Back to the onboard packet for the transmit settings below; without this they would be
        // read from the beacon on KELP-1.
        view.readFrom(kOnboard);
    }
    groups::comTxSettings(view, kelp1);
}

} // namespace

TelemetryRows packetRows(int packetType, Satellites satellite) {
    // The helpers mostly test for KELP-1 or VEX-1 and treat the rest alike, so an unknown
    // satellite would otherwise receive rows meant for another one.
    if (satellite != Satellites::KELP1 && satellite != Satellites::KELPP && satellite != Satellites::VEX1)
        return {};
    TelemetryViewBuilder view(false);
    switch (packetType) {
    case DownlinkPacketType_Telemetry1:
        groups::packetHeader(view);
        groups::solarPanels(view);
        break;
    case DownlinkPacketType_Telemetry2:
        groups::packetHeader(view);
        pcuView(view, satellite);
        break;
    case DownlinkPacketType_Telemetry3:
        groups::packetHeader(view);
        onboardPacketView(view, satellite);
        break;
    case DownlinkPacketType_Beacon:
        groups::packetHeader(view);
        beaconPacketView(view, satellite);
        break;
    case DownlinkPacketType_HamRepeater1:
    case DownlinkPacketType_HamRepeater2:
        // Both repeater packet types share one layout. This view and the battery view below add
        // their own timestamp row in place of the common packet header.
        if (satellite != Satellites::KELP1)
            return {};
        hamRepeaterPacketView(view);
        break;
    case DownlinkPacketType_Telemetry3_V:
        if (satellite != Satellites::VEX1)
            return {};
        batteryPacketView(view);
        break;
    default:
        return {};
    }
    return view.rows();
}

// Each branch selects a slot before adding rows, either here or inside its helper. A name that is
// unknown, or that the satellite lacks, such as "TID" on VEX-1 or "Battery" on the others, matches
// no branch and leaves the builder without rows.
TelemetryRows subsystemRows(const QString& subsystem, Satellites satellite) {
    const bool kelp1 = satellite == Satellites::KELP1;
    const bool vex1 = satellite == Satellites::VEX1;
    TelemetryViewBuilder view(true);
    if (subsystem == QLatin1String("OBC")) {
        addObcSubsystem(view, kelp1);
    } else if (subsystem == QLatin1String("COM")) {
        addComSubsystem(view, kelp1);
    } else if (subsystem == QLatin1String("PCU")) {
        view.readFrom(kPcu);
        pcuView(view, satellite);
    } else if (subsystem == QLatin1String("TID") && !vex1) {
        view.readFrom(kOnboard);
        groups::tid(view, 1);
        groups::tid(view, 2);
    } else if (subsystem == QLatin1String("Battery") && vex1) {
        view.readFrom(kBattery);
        for (int panel = 1; panel <= 4; ++panel)
            groups::batteryPanel(view, panel);
    } else if (subsystem == QLatin1String("Solar")) {
        view.readFrom(kSolar);
        groups::solarPanels(view);
    }
    return view.rows();
}

// For rows from packetRows(), whose paths need no slot. The result has one object per row in the
// same order.
QVariantList evaluate(const TelemetryRows& rows, const QVariant& packet) {
    QVariantList objects;
    for (const TelemetryRow& row : rows)
        objects << QVariant::fromValue(formatTelemetryRow(row, packet));
    return objects;
}

QVariantList evaluate(const TelemetryRows& rows, const QVariantList& latestTelemetry) {
    QVariantList objects;
    // Taken by value because the path is rewritten below; the caller's rows keep their slot prefix
    // and can be evaluated again.
    for (TelemetryRow row : rows) {
        // "t3.obc.…": the slot, then the path within its packet.
        const int dot = row.path.indexOf(QLatin1Char('.'));
        // For "t3.obc.obcBoardStatus" the dot is at 2, so the one character after the "t" gives 3
        // and the list index 2; the path left over is "obc.obcBoardStatus". Later dots stay in the
        // path because only the first is searched for.
        const int slot = row.path.midRef(1, dot - 1).toInt() - 1;
        row.path = row.path.mid(dot + 1);
        // value() yields an invalid QVariant when the list is too short for the slot, so a missing
        // packet does not index out of range.
        objects << QVariant::fromValue(formatTelemetryRow(row, latestTelemetry.value(slot)));
    }
    return objects;
}

} // namespace telemetryViews
} // namespace k1obc
