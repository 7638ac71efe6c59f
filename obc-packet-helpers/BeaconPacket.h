/*
 * Lays typed fields over a 128-byte beacon packet without gaps. The three acknowledged commands of
 * 3 bytes each fill bytes 109 to 117, right up to the signature, so widening one field shifts
 * those behind it.
 */
#pragma once

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/DiagnosticInfo.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Beacon of KELP-1: a text message, diagnostics and the software version.
class BeaconPacket {
    Q_GADGET
    K1OBC_RECORD(BeaconPacket, 128)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 80, QString, message, setMessage)
    K1OBC_FIELD(85, 17, k1obc::DiagnosticInfo, diag, setDiag)
    K1OBC_FIELD(102, 7, QString, versionInfo, setVersionInfo)
    K1OBC_LIST(109, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    BeaconPacket() { m_bytes[0] = DownlinkPacketType_Beacon; }
};
// Fails to compile if a data member or a virtual function adds to the wire bytes.
static_assert(sizeof(BeaconPacket) == BeaconPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::BeaconPacket)
