#pragma once

#include "racoder/ra_encoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes data bytes into an RA frame as the satellite sends it.
class RaFrameEncoder {
public:
    RaFrameEncoder();

    // dataBytes must be 2n with n a power of two from 4 to 2048, the lengths
    // the decoder can take (it derives n from the frame length); the frame has
    // 2 × ra_code_length bytes. Any other length gives an empty frame.
    std::vector<uint8_t> encode(const uint8_t* data, size_t dataBytes);

private:
    ra_encoder m_encoder;
    std::vector<uint16_t> m_words;
    std::vector<uint16_t> m_codeword;
};
