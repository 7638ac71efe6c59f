#pragma once

#include <cstddef>
#include <cstdint>

// Encodes bytes with the AO-40 convolutional code into 2 × (8 × count + 6)
// symbols, one bit (0 or 1) per output byte, tail included.
class ConvolutionalEncoder {
public:
    static size_t symbolCount(size_t byteCount);

    void process(size_t byteCount, const uint8_t* in, uint8_t* symbols) const;
};
