#pragma once

#include <cstdint>
#include <vector>

// The bits of one burst as the satellite keys them: a preamble of alternating
// bits (starting with 1) for the receiver to settle, the sync word 0x2DD4,
// then the frame, every byte most significant bit first.
std::vector<std::uint8_t> burstBits(int preambleBits, const std::vector<std::uint8_t>& frame);
