/*
 * Instantiates the shared 59-byte layout with the temperatures of both clocks in tenths of a
 * degree and the plain ObcBoardStatus.
 */
#pragma once

#include "obc-packet-helpers/ObcBoardStatus.h"
#include "obc-packet-helpers/ObcTelemetryLayout.h"

namespace k1obc {

// The on-board computer of KELP-1.
class ObcTelemetry {
    Q_GADGET
    K1OBC_RECORD(ObcTelemetry, 59)
    K1OBC_OBC_TELEMETRY_FIELDS(C10, k1obc::ObcBoardStatus)
};
static_assert(sizeof(ObcTelemetry) == ObcTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcTelemetry)
