#pragma once

#include "obc-packet-helpers/ObcBoardStatusPV.h"
#include "obc-packet-helpers/ObcTelemetryLayout.h"

namespace k1obc {

// The on-board computer of KELP-P and VEX-1: the same bytes as ObcTelemetry, the
// clock temperatures in whole degrees, and the active computer's own clock
// temperature and motion sensor (activeObc 1: computer 2).
class ObcTelemetryPV {
    Q_GADGET
    K1OBC_RECORD(ObcTelemetryPV, 59)
    K1OBC_OBC_TELEMETRY_FIELDS(C, k1obc::ObcBoardStatusPV)
    Q_PROPERTY(qint16 rtccTemperature_C READ rtccTemperature_C)
    Q_PROPERTY(k1obc::ObcMotionSensorTelemetry motionSensor READ motionSensor)

public:
    qint16 rtccTemperature_C() const {
        return obcBoardStatus().activeObc() == 1 ? rtcc2Temperature_C() : rtcc1Temperature_C();
    }
    ObcMotionSensorTelemetry motionSensor() const {
        return obcBoardStatus().activeObc() == 1 ? motionSensor2() : motionSensor1();
    }
};
static_assert(sizeof(ObcTelemetryPV) == ObcTelemetryPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcTelemetryPV)
