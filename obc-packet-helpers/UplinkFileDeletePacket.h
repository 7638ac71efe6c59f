/*
 * Orders the deletion of a file by a name of at most 10 Latin-1 characters, a longer one being
 * cut; byte 1 says whether the name is a filter.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkFileDeletePacket {
    Q_GADGET
    K1OBC_RECORD(UplinkFileDeletePacket, 22)
    K1OBC_FIELD(1, 1, int, fileNameIsFilter, setFileNameIsFilter)
    K1OBC_FIELD(2, 10, QString, fileName, setFileName)

public:
    UplinkFileDeletePacket() { m_bytes[0] = UplinkPacketType_FileDelete; }
};
static_assert(sizeof(UplinkFileDeletePacket) == UplinkFileDeletePacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkFileDeletePacket)
