#pragma once

#include "obc-packet-helpers/FileEntry.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// One fragment of a downloaded file: fragment i carries the file bytes from
// i * 217, of which min(size - i * 217, 217) are valid.
class FileDownloadPacket {
    Q_GADGET
    K1OBC_RECORD(FileDownloadPacket, 256)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 2, quint16, index, setIndex)
    K1OBC_FIELD(7, 2, quint16, count, setCount)
    K1OBC_FIELD(9, 20, k1obc::FileEntry, entry, setEntry)
    K1OBC_FIELD(29, 217, QByteArray, data, setData)
    K1OBC_FIELD(246, 10, QByteArray, signature, setSignature)

public:
    static constexpr int fragmentBytes = 217;

    FileDownloadPacket() { m_bytes[0] = DownlinkPacketType_FileDownload; }
};
static_assert(sizeof(FileDownloadPacket) == FileDownloadPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::FileDownloadPacket)
