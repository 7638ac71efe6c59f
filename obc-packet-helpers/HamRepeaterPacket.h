/*
 * Maps a 256-byte packet that holds eight 30-byte message slots between a five-byte head and a
 * trailer with a count and the signature: slot i starts at 5 + 30 * i, so slot 7 ends at byte 244.
 */
#pragma once

#include "obc-packet-helpers/HamRepeaterMessage.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Up to eight repeater messages; type 9 ends a repeater transmission.
class HamRepeaterPacket {
    Q_GADGET
    K1OBC_RECORD(HamRepeaterPacket, 256)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_LIST(5, 8, k1obc::HamRepeaterMessage, messageList, setMessageList)
    K1OBC_FIELD(245, 1, int, invalidMsgCount, setInvalidMsgCount)
    K1OBC_FIELD(246, 10, QByteArray, signature, setSignature)

public:
    HamRepeaterPacket() { m_bytes[0] = DownlinkPacketType_HamRepeater1; }
};
static_assert(sizeof(HamRepeaterPacket) == HamRepeaterPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::HamRepeaterPacket)
