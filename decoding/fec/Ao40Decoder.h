#pragma once

#include "decoding/fec/Ao40Format.h"
#include "decoding/fec/ViterbiDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Ao40Result {
    bool failed = true;
    // The data bytes; empty when the frame failed.
    std::vector<uint8_t> data;
    // Symbols corrected in each Reed-Solomon codeword, -1 where it was
    // uncorrectable; empty when the frame was too short to decode.
    std::vector<int> correctedSymbols;
};

// Decodes received AO-40 or short AO-40 frames (hard bits) into their data.
// The object owns all working storage; use one instance per thread.
class Ao40Decoder {
public:
    explicit Ao40Decoder(const Ao40Format& format);

    const Ao40Format& format() const { return m_format; }

    // Reads the first format().frameBytes bytes; a shorter frame fails at once.
    Ao40Result decode(const uint8_t* frame, size_t frameBytes);

private:
    const Ao40Format m_format;
    ViterbiDecoder m_viterbi;
    std::vector<uint16_t> m_symbolPositions;
    std::vector<uint8_t> m_symbols;
    std::vector<uint8_t> m_payload;
    std::vector<uint8_t> m_codeword;
};
