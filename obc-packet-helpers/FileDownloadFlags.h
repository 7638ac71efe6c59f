#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// The flags byte of a file download request.
class FileDownloadFlags {
    Q_GADGET
    K1OBC_RECORD(FileDownloadFlags, 1)
    K1OBC_SWITCH(0, 7, shouldDelete, setShouldDelete)
    K1OBC_BITS(0, 6, 4, k1obc::ComTxDatarate, txDataRate, setTxDataRate)
};
static_assert(sizeof(FileDownloadFlags) == FileDownloadFlags::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::FileDownloadFlags)
