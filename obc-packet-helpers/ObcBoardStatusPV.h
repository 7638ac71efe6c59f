#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// The board flags of KELP-P and VEX-1, with the status of the active computer's own
// motion sensor, flash and clock beside the flags of both (activeObc 1: computer 2).
class ObcBoardStatusPV {
    Q_GADGET
    K1OBC_RECORD(ObcBoardStatusPV, 1)
    K1OBC_FLAG(0, 7, motionSensor1Status, setMotionSensor1Status)
    K1OBC_FLAG(0, 6, motionSensor2Status, setMotionSensor2Status)
    Q_PROPERTY(int motionSensorStatus READ motionSensorStatus)
    K1OBC_FLAG(0, 5, flash1Status, setFlash1Status)
    K1OBC_FLAG(0, 4, flash2Status, setFlash2Status)
    Q_PROPERTY(int flashStatus READ flashStatus)
    K1OBC_FLAG(0, 3, rtcc1Status, setRtcc1Status)
    K1OBC_FLAG(0, 2, rtcc2Status, setRtcc2Status)
    Q_PROPERTY(int rtccStatus READ rtccStatus)
    K1OBC_FLAG(0, 1, activeObc, setActiveObc)
    K1OBC_FLAG(0, 0, activeCom, setActiveCom)

public:
    int motionSensorStatus() const {
        return activeObc() == 1 ? motionSensor2Status() : motionSensor1Status();
    }
    int flashStatus() const { return activeObc() == 1 ? flash2Status() : flash1Status(); }
    int rtccStatus() const { return activeObc() == 1 ? rtcc2Status() : rtcc1Status(); }
};
static_assert(sizeof(ObcBoardStatusPV) == ObcBoardStatusPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcBoardStatusPV)
