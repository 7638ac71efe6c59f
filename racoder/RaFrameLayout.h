#pragma once

#include <cstddef>
#include <cstdint>

// How RA frames and their data travel as bytes: 16-bit words, low byte
// first, and the data length that a frame length implies.
class RaFrameLayout {
public:
    static constexpr size_t BYTES_PER_WORD = 2;

    // The largest power of two not above frameBytes / 4, kept within the
    // configurable range so that a stray length cannot overrun the decoder.
    static int dataLengthForFrame(size_t frameBytes);

    static uint16_t word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
    static void putWord(uint16_t word, uint8_t* bytes) {
        bytes[0] = static_cast<uint8_t>(word);
        bytes[1] = static_cast<uint8_t>(word >> 8);
    }
};
