#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Raw signed sensor counts of one three-axis sensor.
class ObcMotionSensorReading {
    Q_GADGET
    K1OBC_RECORD(ObcMotionSensorReading, 6)
    K1OBC_FIELD(0, 2, qint16, x, setX)
    K1OBC_FIELD(2, 2, qint16, y, setY)
    K1OBC_FIELD(4, 2, qint16, z, setZ)
};
static_assert(sizeof(ObcMotionSensorReading) == ObcMotionSensorReading::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ObcMotionSensorReading)
