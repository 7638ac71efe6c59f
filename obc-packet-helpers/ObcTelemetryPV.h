#pragma once

#include "obc-packet-helpers/ComLimiterStatus.h"
#include "obc-packet-helpers/ComTxStatus.h"
#include "obc-packet-helpers/ObcBoardStatusPV.h"
#include "obc-packet-helpers/ObcMotionSensorTelemetry.h"

namespace k1obc {

// The on-board computer of KELP-P and VEX-1: the same bytes as ObcTelemetry, the
// clock temperatures in whole degrees, and the active computer's own clock
// temperature and motion sensor (activeObc 1: computer 2).
class ObcTelemetryPV {
    Q_GADGET
    K1OBC_RECORD(ObcTelemetryPV, 59)
    K1OBC_FIELD(0, 2, quint16, supplyVoltage_mV, setSupplyVoltage_mV)
    K1OBC_FIELD(2, 2, qint16, rtcc1Temperature_C, setRtcc1Temperature_C)
    K1OBC_FIELD(4, 2, qint16, rtcc2Temperature_C, setRtcc2Temperature_C)
    K1OBC_FIELD(6, 2, qint16, activeObcTemperature_C10, setActiveObcTemperature_C10)
    K1OBC_FIELD(8, 2, qint16, eps2PanelATemperature1_C10, setEps2PanelATemperature1_C10)
    K1OBC_FIELD(10, 2, qint16, eps2PanelATemperature2_C10, setEps2PanelATemperature2_C10)
    K1OBC_FIELD(12, 1, k1obc::ComTxStatus, comTxStatus, setComTxStatus)
    K1OBC_FIELD(13, 2, quint16, comTxCurrent_mA, setComTxCurrent_mA)
    K1OBC_FIELD(15, 2, quint16, comRxCurrent_mA, setComRxCurrent_mA)
    K1OBC_FIELD(17, 1, k1obc::ComLimiterStatus, comLimiterStatus, setComLimiterStatus)
    K1OBC_FIELD(18, 20, k1obc::ObcMotionSensorTelemetry, motionSensor1, setMotionSensor1)
    K1OBC_FIELD(38, 20, k1obc::ObcMotionSensorTelemetry, motionSensor2, setMotionSensor2)
    K1OBC_FIELD(58, 1, k1obc::ObcBoardStatusPV, obcBoardStatus, setObcBoardStatus)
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
