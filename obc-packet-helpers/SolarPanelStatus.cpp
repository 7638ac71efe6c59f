/*
 * Maps the antenna's two-bit state to a one-character string and back. Reading and writing share
 * one AntennaBits definition, so both address the same bits of the record's single byte.
 */
#include "obc-packet-helpers/SolarPanelStatus.h"

#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

namespace {
using AntennaBits = wire::Bits<int, 0, 4, 3>;
}

QString SolarPanelStatus::antennaStatus() const {
    switch (AntennaBits::read(wireBytes())) {
    case 0:
        return QString(QChar(SolarPanelAntennaStatus_NotDeployed));
    case 1:
        return QString(QChar(SolarPanelAntennaStatus_Deployed));
    default:
        return QString(QChar(SolarPanelAntennaStatus_NotMonitored));
    }
}

// Not a full inverse of the getter: raw 2 reads as "X", but setting "X" stores 3. An empty string
// returns early because at(0) needs a character.
void SolarPanelStatus::setAntennaStatus(const QString& status) {
    if (status.isEmpty())
        return;
    switch (status.at(0).unicode()) {
    case SolarPanelAntennaStatus_NotDeployed:
        AntennaBits::write(m_bytes.data(), 0);
        break;
    case SolarPanelAntennaStatus_Deployed:
        AntennaBits::write(m_bytes.data(), 1);
        break;
    case SolarPanelAntennaStatus_NotMonitored:
        AntennaBits::write(m_bytes.data(), 3);
        break;
    default:
        break;
    }
}

} // namespace k1obc
