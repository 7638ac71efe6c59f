/*
 * One status byte with an overcurrent and an overvoltage flag per chain: bits 7 and 6 for chain 1,
 * bits 5 and 4 for chain 2. The low four bits have no accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class PcuSdcChainStatus {
    Q_GADGET
    K1OBC_RECORD(PcuSdcChainStatus, 1)
    K1OBC_FLAG(0, 7, chain1Overcurrent, setChain1Overcurrent)
    K1OBC_FLAG(0, 6, chain1Overvoltage, setChain1Overvoltage)
    K1OBC_FLAG(0, 5, chain2Overcurrent, setChain2Overcurrent)
    K1OBC_FLAG(0, 4, chain2Overvoltage, setChain2Overvoltage)
};
static_assert(sizeof(PcuSdcChainStatus) == PcuSdcChainStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuSdcChainStatus)
