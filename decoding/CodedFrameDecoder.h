#pragma once

#include "decoding/fec/Ao40Decoder.h"
#include "racoder/RaFrameDecoder.h"

#include <QByteArray>

#include <optional>

// Removes the error correction of one coded frame with the decoder its mode
// names: short AO-40 (mode 1), AO-40 (2) or an RA code (3 to 7). Owns the
// decoders and their working storage; one instance per thread.
class CodedFrameDecoder {
public:
    CodedFrameDecoder();

    // The decoded packet, or nothing when the decoder reports failure or the
    // mode carries no coded frames.
    std::optional<QByteArray> decode(int mode, const QByteArray& frame);

private:
    Ao40Decoder m_ao40Short;
    Ao40Decoder m_ao40;
    RaFrameDecoder m_ra;
};
