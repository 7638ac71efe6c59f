#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// An entry of the on-board file system; type is a FileType code.
class FileEntry {
    Q_GADGET
    K1OBC_RECORD(FileEntry, 20)
    K1OBC_FIELD(0, 1, int, type, setType)
    K1OBC_FIELD(1, 2, quint16, pageAddr, setPageAddr)
    K1OBC_INT24(3, size, setSize)
    K1OBC_FIELD(6, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(10, 10, QString, name, setName)
};
static_assert(sizeof(FileEntry) == FileEntry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::FileEntry)
