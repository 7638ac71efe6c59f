/*
 * Packs the start, the duration, five selections and their intervals into 22 bytes without a gap.
 * UniversalMeasurementFile::render rebuilds this packet from a file's header and decodes the
 * samples by it, so moving a field changes how downloaded files are read as well as what is sent.
 */
#pragma once

#include "obc-packet-helpers/MeasurementSelectionMpu.h"
#include "obc-packet-helpers/MeasurementSelectionObcCom.h"
#include "obc-packet-helpers/MeasurementSelectionPcu.h"
#include "obc-packet-helpers/MeasurementSelectionSolar.h"
#include "obc-packet-helpers/MeasurementSelectionTid.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Asks the satellite to sample the selected quantities of each group at the
// group's interval for durationMinutes; bytes 1 to 21 head the measurement file.
class UplinkMeasurementRequestPacket {
    // The intervals are ints over one byte and keep only the low eight bits: 300 is stored as 44,
    // and 256 as 0, which makes render treat the group as not sampled.
    Q_GADGET
    K1OBC_RECORD(UplinkMeasurementRequestPacket, 22)
    K1OBC_FIELD(1, 4, quint32, startTimestamp, setStartTimestamp)
    K1OBC_FIELD(5, 2, int, measurementIdentifier, setMeasurementIdentifier)
    K1OBC_FIELD(7, 2, int, durationMinutes, setDurationMinutes)
    K1OBC_FIELD(9, 1, k1obc::MeasurementSelectionSolar, solar, setSolar)
    K1OBC_FIELD(10, 2, k1obc::MeasurementSelectionPcu, pcu, setPcu)
    K1OBC_FIELD(12, 1, k1obc::MeasurementSelectionMpu, mpu, setMpu)
    K1OBC_FIELD(13, 2, k1obc::MeasurementSelectionObcCom, obcCom, setObcCom)
    K1OBC_FIELD(15, 2, k1obc::MeasurementSelectionTid, tid, setTid)
    K1OBC_FIELD(17, 1, int, intervalSolarSec, setIntervalSolarSec)
    K1OBC_FIELD(18, 1, int, intervalPcuSec, setIntervalPcuSec)
    K1OBC_FIELD(19, 1, int, intervalMpuDecisec, setIntervalMpuDecisec)
    K1OBC_FIELD(20, 1, int, intervalObcComSec, setIntervalObcComSec)
    K1OBC_FIELD(21, 1, int, intervalTid5min, setIntervalTid5min)

public:
    UplinkMeasurementRequestPacket() { m_bytes[0] = UplinkPacketType_MeasurementRequest; }
};
static_assert(sizeof(UplinkMeasurementRequestPacket) == UplinkMeasurementRequestPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkMeasurementRequestPacket)
