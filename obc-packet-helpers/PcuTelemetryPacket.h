/*
 * Lays out a 128-byte packet by nesting the smaller PCU records, each present twice, between a
 * type byte and time stamp and a closing signature. The fields follow one another without gaps, so
 * resizing a nested record means changing its width here and every later offset. Nested getters
 * return copies: to change one value, read the sub-record, modify it and pass it to its setter.
 */
#pragma once

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/PcuBatteryTelemetry.h"
#include "obc-packet-helpers/PcuBusTelemetry.h"
#include "obc-packet-helpers/PcuDeploymentTelemetry.h"
#include "obc-packet-helpers/PcuSdcTelemetry.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Telemetry2: the power control unit, whose two redundant halves report side by side.
class PcuTelemetryPacket {
    Q_GADGET
    K1OBC_RECORD(PcuTelemetryPacket, 128)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 9, k1obc::PcuDeploymentTelemetry, deployment1, setDeployment1)
    K1OBC_FIELD(14, 9, k1obc::PcuDeploymentTelemetry, deployment2, setDeployment2)
    K1OBC_FIELD(23, 17, k1obc::PcuSdcTelemetry, sdc1, setSdc1)
    K1OBC_FIELD(40, 17, k1obc::PcuSdcTelemetry, sdc2, setSdc2)
    K1OBC_FIELD(57, 11, k1obc::PcuBatteryTelemetry, battery1, setBattery1)
    K1OBC_FIELD(68, 11, k1obc::PcuBatteryTelemetry, battery2, setBattery2)
    K1OBC_FIELD(79, 13, k1obc::PcuBusTelemetry, bus1, setBus1)
    K1OBC_FIELD(92, 13, k1obc::PcuBusTelemetry, bus2, setBus2)
    K1OBC_LIST(105, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)
    K1OBC_FIELD(114, 2, quint16, pcu1Voltage, setPcu1Voltage)
    K1OBC_FIELD(116, 2, quint16, pcu2Voltage, setPcu2Voltage)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    // Writes the byte directly because packetType has no setter. fromData and fromBytes start from
    // this constructor and then overwrite the byte with the one received.
    PcuTelemetryPacket() { m_bytes[0] = DownlinkPacketType_Telemetry2; }
};
static_assert(sizeof(PcuTelemetryPacket) == PcuTelemetryPacket::wireSize);

} // namespace k1obc

// Allows the packet to travel in a QVariant; PacketRenderer relies on this to recognise it by its
// meta-type. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(k1obc::PcuTelemetryPacket)
