/*
 * A 9-byte record whose one-byte status sits before the two counters, which puts these 16-bit
 * fields at the odd offsets 5 and 7; access goes through the byte array, so alignment does not
 * matter.
 */
#pragma once

#include "obc-packet-helpers/PcuDeploymentStatus.h"

namespace k1obc {

class PcuDeploymentTelemetry {
    Q_GADGET
    K1OBC_RECORD(PcuDeploymentTelemetry, 9)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 1, k1obc::PcuDeploymentStatus, status, setStatus)
    K1OBC_FIELD(5, 2, quint16, pcuBootCounter, setPcuBootCounter)
    K1OBC_FIELD(7, 2, quint16, pcuUptimeMinutes, setPcuUptimeMinutes)
};
static_assert(sizeof(PcuDeploymentTelemetry) == PcuDeploymentTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuDeploymentTelemetry)
