/*
 * Packs the limiter flags of com1 and com2 into one byte, which the computer's telemetry layout
 * nests at offset 17; bits 1 and 0 have no accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class ComLimiterStatus {
    Q_GADGET
    K1OBC_RECORD(ComLimiterStatus, 1)
    K1OBC_FLAG(0, 7, com1LimiterOvercurrent, setCom1LimiterOvercurrent)
    K1OBC_FLAG(0, 6, com2LimiterOvercurrent, setCom2LimiterOvercurrent)
    K1OBC_FLAG(0, 5, com1LimiterSwitch, setCom1LimiterSwitch)
    K1OBC_FLAG(0, 4, com2LimiterSwitch, setCom2LimiterSwitch)
    K1OBC_FLAG(0, 3, com1LimiterOverride, setCom1LimiterOverride)
    K1OBC_FLAG(0, 2, com2LimiterOverride, setCom2LimiterOverride)
};
// Adding a data member or a virtual function would break this size.
static_assert(sizeof(ComLimiterStatus) == ComLimiterStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ComLimiterStatus)
