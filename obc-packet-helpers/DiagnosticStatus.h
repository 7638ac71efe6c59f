/*
 * Packs a three-bit energy mode (bits 7 to 5) and three flags (bits 4 to 2) into the last byte of
 * DiagnosticInfo; for example, 0x50 is mode 2 with tcxoWorks set.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class DiagnosticStatus {
    Q_GADGET
    K1OBC_RECORD(DiagnosticStatus, 1)
    K1OBC_BITS(0, 7, 5, k1obc::EnergyMode, energyMode, setEnergyMode)
    K1OBC_FLAG(0, 4, tcxoWorks, setTcxoWorks)
    K1OBC_FLAG(0, 3, filesystemOk, setFilesystemOk)
    K1OBC_FLAG(0, 2, filesystemUsesFlash2, setFilesystemUsesFlash2)
};
static_assert(sizeof(DiagnosticStatus) == DiagnosticStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::DiagnosticStatus)
