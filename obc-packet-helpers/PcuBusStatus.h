/*
 * One status byte with flags in bits 7 and 6; the other six bits are carried along without an
 * accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class PcuBusStatus {
    Q_GADGET
    K1OBC_RECORD(PcuBusStatus, 1)
    K1OBC_FLAG(0, 7, obc1Overcurrent, setObc1Overcurrent)
    K1OBC_FLAG(0, 6, obc2Overcurrent, setObc2Overcurrent)
};
static_assert(sizeof(PcuBusStatus) == PcuBusStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuBusStatus)
