#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Asks for a file by fileId, or by name when fileId is 0; offset, length and the
// delay relativeTime are 24-bit.
class UplinkFileDownloadRequestPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkFileDownloadRequestPacket, 22)
    K1OBC_FIELD(1, 1, int, fileId, setFileId)
    K1OBC_FIELD(2, 10, QString, name, setName)
    K1OBC_SWITCH(12, 7, shouldDelete, setShouldDelete)
    K1OBC_BITS(12, 6, 4, k1obc::ComTxDatarate, txDataRate, setTxDataRate)
    K1OBC_INT24(13, offset, setOffset)
    K1OBC_INT24(16, length, setLength)
    K1OBC_INT24(19, relativeTime, setRelativeTime)

public:
    UplinkFileDownloadRequestPacket() {
        m_bytes[0] = UplinkPacketType_FileDownloadRequest;
        setName(QStringLiteral("spa_1"));
        setTxDataRate(ComTxDatarate_5000bps);
    }
};
static_assert(sizeof(UplinkFileDownloadRequestPacket) == UplinkFileDownloadRequestPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkFileDownloadRequestPacket)
