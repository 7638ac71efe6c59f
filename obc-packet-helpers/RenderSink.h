#pragma once

#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/SpectrumPacket.h"

#include <QtGlobal>

namespace k1obc {

// What rendering a packet sets in motion beyond its text. The packet decoder
// implements it; the renderer calls it while it writes the text, before the
// text is returned.
class RenderSink {
public:
    virtual ~RenderSink() = default;

    // One entry of a telemetry packet's acknowledgement block, reported for
    // each of the three entries in wire order, identifier 0 included. The
    // highest identifier seen so far is the receiver's to keep
    // (HighestAcknowledgedId).
    virtual void commandAcknowledged(quint16 uplinkId) = 0;

    // A spectrum part, handed on to spectrum reception before its text is made.
    virtual void spectrumPacketReceived(const SpectrumPacket& packet) = 0;

    // A file fragment, handed to file reassembly before its text is made.
    virtual void fileFragmentReceived(const FileDownloadPacket& packet) = 0;
};

} // namespace k1obc
