/*
 * Lays out a burst as one list of bits, one element per bit.
 */
#include "frontends/simulation/BurstBits.h"

#include "frontends/SyncWordSearch.h"

namespace {

void appendByte(std::uint8_t byte, std::vector<std::uint8_t>& bits) {
    // Counts down so that the top bit goes first: 0x2D becomes 0, 0, 1, 0, 1, 1, 0, 1.
    for (int bit = 7; bit >= 0; --bit) {
        bits.push_back(static_cast<std::uint8_t>(byte >> bit & 1));
    }
}

} // namespace

std::vector<std::uint8_t> burstBits(int preambleBits, const std::vector<std::uint8_t>& frame) {
    std::vector<std::uint8_t> bits;
    // The exact final size, 16 being the sync word: 4 preamble bits and a 2-byte frame make 36.
    bits.reserve(static_cast<std::size_t>(preambleBits) + 16 + 8 * frame.size());
    for (int i = 0; i < preambleBits; ++i) {
        bits.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 0));
    }
    appendByte(static_cast<std::uint8_t>(SyncWordSearch::syncWord >> 8), bits);
    appendByte(static_cast<std::uint8_t>(SyncWordSearch::syncWord & 0xFF), bits);
    for (const std::uint8_t byte : frame) {
        appendByte(byte, bits);
    }
    return bits;
}
