#pragma once

#include "obc-packet-helpers/RecordFields.h"

#include <QMetaType>

namespace k1obc {

// One of the last uplink commands the satellite confirms in its telemetry.
class AcknowledgedCommand {
    Q_GADGET
    K1OBC_RECORD(AcknowledgedCommand, 3)
    K1OBC_FIELD(0, 2, quint16, commandId, setCommandId)
    K1OBC_RSSI(2, receivedRssi, setReceivedRssi)

public:
    // Stands for an unusable list entry: command 0 heard at -128 dBm (byte 6).
    static AcknowledgedCommand placeholder() {
        AcknowledgedCommand entry;
        entry.m_bytes[2] = 6;
        return entry;
    }
};
static_assert(sizeof(AcknowledgedCommand) == AcknowledgedCommand::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::AcknowledgedCommand)
