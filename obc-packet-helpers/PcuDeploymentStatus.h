/*
 * One status byte with five flags in bits 7, 6, 5, 3 and 2. Bit 4 is skipped, so the flags must
 * not be renumbered as a continuous run.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class PcuDeploymentStatus {
    Q_GADGET
    K1OBC_RECORD(PcuDeploymentStatus, 1)
    K1OBC_FLAG(0, 7, switch1, setSwitch1)
    K1OBC_FLAG(0, 6, switch2, setSwitch2)
    K1OBC_FLAG(0, 5, removeBeforeFlight, setRemoveBeforeFlight)
    K1OBC_FLAG(0, 3, pcuDeploymentFlag, setPcuDeploymentFlag)
    K1OBC_FLAG(0, 2, pcuAntennaFlag, setPcuAntennaFlag)
};
static_assert(sizeof(PcuDeploymentStatus) == PcuDeploymentStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuDeploymentStatus)
