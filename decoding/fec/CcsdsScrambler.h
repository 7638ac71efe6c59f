#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The CCSDS pseudo-randomizer sequence: generator x^8 + x^7 + x^5 + x^3 + 1,
// register initially all ones, bits taken most significant first. Frames
// are XORed with it so that long runs of equal bits cannot occur.
class CcsdsScrambler {
public:
    static constexpr size_t SEQUENCE_BYTES = 320;

    static const std::array<uint8_t, SEQUENCE_BYTES>& sequence();
};
