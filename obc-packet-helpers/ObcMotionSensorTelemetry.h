/*
 * Groups three six-byte axis readings and a temperature in tenths of a degree (253 is 25.3) into
 * 20 bytes; the computer's telemetry holds two of them, at offsets 18 and 38.
 */
#pragma once

#include "obc-packet-helpers/ObcMotionSensorReading.h"

namespace k1obc {

class ObcMotionSensorTelemetry {
    Q_GADGET
    K1OBC_RECORD(ObcMotionSensorTelemetry, 20)
    K1OBC_FIELD(0, 6, k1obc::ObcMotionSensorReading, gyroscope, setGyroscope)
    K1OBC_FIELD(6, 6, k1obc::ObcMotionSensorReading, magnetometer, setMagnetometer)
    K1OBC_FIELD(12, 6, k1obc::ObcMotionSensorReading, accelerometer, setAccelerometer)
    K1OBC_FIELD(18, 2, qint16, temperature_C10, setTemperature_C10)
};
static_assert(sizeof(ObcMotionSensorTelemetry) == ObcMotionSensorTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcMotionSensorTelemetry)
