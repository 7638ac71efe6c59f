/*
 * Carries a Morse text and its 32-bit start time in a 22-byte packet.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkMorseRequestPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkMorseRequestPacket, 22)
    K1OBC_FIELD(1, 4, quint32, startTimestamp, setStartTimestamp)
    K1OBC_FIELD(5, 12, QString, morseMessage, setMorseMessage)

public:
    UplinkMorseRequestPacket() {
        m_bytes[0] = UplinkPacketType_MorseRequest;
        // The field holds 12 Latin-1 characters and cuts longer text; these 11 leave one NUL at
        // the end.
        setMorseMessage(QStringLiteral("hello world"));
    }
};
static_assert(sizeof(UplinkMorseRequestPacket) == UplinkMorseRequestPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkMorseRequestPacket)
