#pragma once

#include "decoding/fec/Ao40Format.h"
#include "decoding/fec/ConvolutionalEncoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Builds AO-40 or short AO-40 frames as the satellite sends them. The sync
// vector and the unused bits are left zero: receivers never read them.
class Ao40Encoder {
public:
    explicit Ao40Encoder(const Ao40Format& format);

    const Ao40Format& format() const { return m_format; }

    // A frame of format().frameBytes bytes; empty unless dataBytes is
    // format().dataBytes.
    std::vector<uint8_t> encode(const uint8_t* data, size_t dataBytes);

    // The two stages of encode. payload: the Reed-Solomon codewords,
    // byte-interleaved and scrambled (format().payloadBytes() bytes).
    void buildPayload(const uint8_t* data, uint8_t* payload) const;
    // frame: format().frameBytes bytes, convolutionally encoded and interleaved.
    void buildFrame(const uint8_t* payload, uint8_t* frame);

private:
    const Ao40Format m_format;
    ConvolutionalEncoder m_convolutional;
    std::vector<uint8_t> m_symbols;
    std::vector<uint8_t> m_payload;
};
