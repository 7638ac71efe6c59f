/*
 * Packs eight board flags into one byte: paired status flags for motion sensors, flashes and
 * clocks, then the active computer and radio. ObcTelemetry nests it at offset 58; ObcBoardStatusPV
 * keeps the same bit positions and adds derived values.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class ObcBoardStatus {
    Q_GADGET
    K1OBC_RECORD(ObcBoardStatus, 1)
    K1OBC_FLAG(0, 7, motionSensor1Status, setMotionSensor1Status)
    K1OBC_FLAG(0, 6, motionSensor2Status, setMotionSensor2Status)
    K1OBC_FLAG(0, 5, flash1Status, setFlash1Status)
    K1OBC_FLAG(0, 4, flash2Status, setFlash2Status)
    K1OBC_FLAG(0, 3, rtcc1Status, setRtcc1Status)
    K1OBC_FLAG(0, 2, rtcc2Status, setRtcc2Status)
    K1OBC_FLAG(0, 1, activeObc, setActiveObc)
    K1OBC_FLAG(0, 0, activeCom, setActiveCom)
};
static_assert(sizeof(ObcBoardStatus) == ObcBoardStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcBoardStatus)
