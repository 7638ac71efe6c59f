#pragma once

#include "racoder/ra_decoder_gen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct RaFrameResult {
    bool failed = true;
    std::vector<uint8_t> data;
};

// Decodes one received RA frame (hard bits) into its data bytes. The data
// length follows from the frame length: 260 bytes carry 128 data bytes, 514
// carry 256, and so on up to 4100 bytes carrying 2048.
class RaFrameDecoder {
public:
    static constexpr int PASSES = 20;

    RaFrameDecoder();

    // Fails, with a warning, when frameBytes is no RA frame length.
    RaFrameResult decode(const uint8_t* frame, size_t frameBytes);

private:
    ra_decoder_gen m_decoder;
    std::vector<float> m_softCodeword;
    std::vector<uint16_t> m_words;
};
