#pragma once

#include "obc-packet-helpers/RecordFields.h"

#include <QMetaType>

namespace k1obc {

class SolarPanelStatus {
    Q_GADGET
    K1OBC_RECORD(SolarPanelStatus, 1)
    K1OBC_BITS(0, 7, 5, int, solarPanelId, setSolarPanelId)
    Q_PROPERTY(QString antennaStatus READ antennaStatus WRITE setAntennaStatus)

public:
    // Bits 4-3: 0 "0" (not deployed), 1 "1" (deployed), 2 and 3 "X" (not monitored).
    QString antennaStatus() const;
    // Only the first character counts: "0", "1" or "X"; any other leaves the bits as they are.
    void setAntennaStatus(const QString& status);
};
static_assert(sizeof(SolarPanelStatus) == SolarPanelStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::SolarPanelStatus)
