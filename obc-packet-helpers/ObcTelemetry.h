#pragma once

#include "obc-packet-helpers/ComLimiterStatus.h"
#include "obc-packet-helpers/ComTxStatus.h"
#include "obc-packet-helpers/ObcBoardStatus.h"
#include "obc-packet-helpers/ObcMotionSensorTelemetry.h"

namespace k1obc {

// The on-board computer of KELP-1; its clock temperatures are in tenths of a degree.
class ObcTelemetry {
    Q_GADGET
    K1OBC_RECORD(ObcTelemetry, 59)
    K1OBC_FIELD(0, 2, quint16, supplyVoltage_mV, setSupplyVoltage_mV)
    K1OBC_FIELD(2, 2, qint16, rtcc1Temperature_C10, setRtcc1Temperature_C10)
    K1OBC_FIELD(4, 2, qint16, rtcc2Temperature_C10, setRtcc2Temperature_C10)
    K1OBC_FIELD(6, 2, qint16, activeObcTemperature_C10, setActiveObcTemperature_C10)
    K1OBC_FIELD(8, 2, qint16, eps2PanelATemperature1_C10, setEps2PanelATemperature1_C10)
    K1OBC_FIELD(10, 2, qint16, eps2PanelATemperature2_C10, setEps2PanelATemperature2_C10)
    K1OBC_FIELD(12, 1, k1obc::ComTxStatus, comTxStatus, setComTxStatus)
    K1OBC_FIELD(13, 2, quint16, comTxCurrent_mA, setComTxCurrent_mA)
    K1OBC_FIELD(15, 2, quint16, comRxCurrent_mA, setComRxCurrent_mA)
    K1OBC_FIELD(17, 1, k1obc::ComLimiterStatus, comLimiterStatus, setComLimiterStatus)
    K1OBC_FIELD(18, 20, k1obc::ObcMotionSensorTelemetry, motionSensor1, setMotionSensor1)
    K1OBC_FIELD(38, 20, k1obc::ObcMotionSensorTelemetry, motionSensor2, setMotionSensor2)
    K1OBC_FIELD(58, 1, k1obc::ObcBoardStatus, obcBoardStatus, setObcBoardStatus)
};
static_assert(sizeof(ObcTelemetry) == ObcTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcTelemetry)
