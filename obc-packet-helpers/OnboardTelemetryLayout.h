#pragma once

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/ComTelemetry.h"
#include "obc-packet-helpers/TidTelemetry.h"
#include "obc-packet-helpers/k1obc.h"

// Telemetry3, the same 128 bytes on every satellite: on-board computer, radio
// and radiation sensors. Only the computer record (ObcRecord) tells the
// satellites apart.
#define K1OBC_ONBOARD_TELEMETRY_FIELDS(ObcRecord)                                                            \
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)                                              \
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)                                                      \
    K1OBC_FIELD(5, 59, ObcRecord, obc, setObc)                                                               \
    K1OBC_FIELD(64, 13, k1obc::ComTelemetry, com, setCom)                                                    \
    K1OBC_FIELD(77, 16, k1obc::TidTelemetry, tid1, setTid1)                                                  \
    K1OBC_FIELD(93, 16, k1obc::TidTelemetry, tid2, setTid2)                                                  \
    K1OBC_LIST(109, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)            \
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)
