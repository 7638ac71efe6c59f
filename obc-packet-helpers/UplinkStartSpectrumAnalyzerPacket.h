/*
 * Describes one sweep, with its identifier and start time, in bytes 1 to 19 of a 22-byte packet.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Requests a sweep from startFrequency to stopFrequency (Hz) at a resolution-bandwidth code.
class UplinkStartSpectrumAnalyzerPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkStartSpectrumAnalyzerPacket, 22)
    K1OBC_FIELD(1, 4, quint32, startFrequency, setStartFrequency)
    K1OBC_FIELD(5, 4, quint32, stopFrequency, setStopFrequency)
    K1OBC_FIELD(9, 4, quint32, stepSize, setStepSize)
    K1OBC_FIELD(13, 1, int, rbw, setRbw)
    K1OBC_FIELD(14, 2, quint16, measurementIdentifier, setMeasurementIdentifier)
    K1OBC_FIELD(16, 4, quint32, startTimestamp, setStartTimestamp)

public:
    // The defaults sweep from 460 to 860 MHz. A frequency field ends at 4294967295 Hz, about 4.29
    // GHz. The start time is not set here, so a caller who needs one must call setStartTimestamp.
    UplinkStartSpectrumAnalyzerPacket() {
        m_bytes[0] = UplinkPacketType_StartSpectrumAnalyzer;
        setStartFrequency(460000000);
        setStopFrequency(860000000);
        setStepSize(9600);
        setRbw(8);
        setMeasurementIdentifier(1);
    }
};
static_assert(sizeof(UplinkStartSpectrumAnalyzerPacket) == UplinkStartSpectrumAnalyzerPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkStartSpectrumAnalyzerPacket)
