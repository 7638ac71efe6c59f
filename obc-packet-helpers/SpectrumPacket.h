#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// One part of a spectrum-analyser measurement, up to 224 points. Point j of
// part i lies at startFreq + (i * 224 + j) * stepSize Hz; its data byte b is an
// amplitude of floor(b / 2) - 131 dBm.
class SpectrumPacket {
    Q_GADGET
    K1OBC_RECORD(SpectrumPacket, 256)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 4, quint32, startFreq, setStartFreq)
    K1OBC_FIELD(9, 4, quint32, stepSize, setStepSize)
    K1OBC_FIELD(13, 1, int, rbw, setRbw)
    K1OBC_FIELD(14, 1, int, index, setIndex)
    K1OBC_FIELD(15, 1, int, count, setCount)
    K1OBC_FIELD(16, 2, quint16, dataLength, setDataLength)
    K1OBC_FIELD(18, 2, quint16, reqUplinkSerial, setReqUplinkSerial)
    K1OBC_FIELD(20, 2, quint16, measurementId, setMeasurementId)
    K1OBC_FIELD(22, 224, QByteArray, data, setData)
    K1OBC_FIELD(246, 10, QByteArray, signature, setSignature)

public:
    static constexpr int maxPoints = 224;

    SpectrumPacket() { m_bytes[0] = DownlinkPacketType_SpectrumResult; }
};
static_assert(sizeof(SpectrumPacket) == SpectrumPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::SpectrumPacket)
