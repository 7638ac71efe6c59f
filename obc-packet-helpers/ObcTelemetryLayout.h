#pragma once

#include "obc-packet-helpers/ComLimiterStatus.h"
#include "obc-packet-helpers/ComTxStatus.h"
#include "obc-packet-helpers/ObcMotionSensorTelemetry.h"

// The 59 bytes of the on-board computer's telemetry, the same on every
// satellite. KELP-1 reports its clock temperatures in tenths of a degree
// (rtccUnit C10), KELP-P and VEX-1 in whole degrees (C), and the two read the
// board status byte through their own records.
#define K1OBC_OBC_TELEMETRY_FIELDS(rtccUnit, BoardStatus)                                                    \
    K1OBC_FIELD(0, 2, quint16, supplyVoltage_mV, setSupplyVoltage_mV)                                        \
    K1OBC_FIELD(2, 2, qint16, rtcc1Temperature_##rtccUnit, setRtcc1Temperature_##rtccUnit)                   \
    K1OBC_FIELD(4, 2, qint16, rtcc2Temperature_##rtccUnit, setRtcc2Temperature_##rtccUnit)                   \
    K1OBC_FIELD(6, 2, qint16, activeObcTemperature_C10, setActiveObcTemperature_C10)                         \
    K1OBC_FIELD(8, 2, qint16, eps2PanelATemperature1_C10, setEps2PanelATemperature1_C10)                     \
    K1OBC_FIELD(10, 2, qint16, eps2PanelATemperature2_C10, setEps2PanelATemperature2_C10)                    \
    K1OBC_FIELD(12, 1, k1obc::ComTxStatus, comTxStatus, setComTxStatus)                                      \
    K1OBC_FIELD(13, 2, quint16, comTxCurrent_mA, setComTxCurrent_mA)                                         \
    K1OBC_FIELD(15, 2, quint16, comRxCurrent_mA, setComRxCurrent_mA)                                         \
    K1OBC_FIELD(17, 1, k1obc::ComLimiterStatus, comLimiterStatus, setComLimiterStatus)                       \
    K1OBC_FIELD(18, 20, k1obc::ObcMotionSensorTelemetry, motionSensor1, setMotionSensor1)                    \
    K1OBC_FIELD(38, 20, k1obc::ObcMotionSensorTelemetry, motionSensor2, setMotionSensor2)                    \
    K1OBC_FIELD(58, 1, BoardStatus, obcBoardStatus, setObcBoardStatus)
