/*
 * Packs a data rate (bits 7 to 5, eight codes) and a power level (bits 4 to 1, sixteen codes) into
 * one byte; bit 0 has no accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class ComTxStatus {
    Q_GADGET
    K1OBC_RECORD(ComTxStatus, 1)
    K1OBC_BITS(0, 7, 5, k1obc::ComTxDatarate, dataRate, setDataRate)
    K1OBC_BITS(0, 4, 1, k1obc::ComTxPowerLevel, powerLevel, setPowerLevel)
};
static_assert(sizeof(ComTxStatus) == ComTxStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ComTxStatus)
