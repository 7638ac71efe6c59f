#include "decoding/fec/CcsdsScrambler.h"

namespace {

std::array<uint8_t, CcsdsScrambler::SEQUENCE_BYTES> generateSequence() {
    std::array<uint8_t, CcsdsScrambler::SEQUENCE_BYTES> sequence{};
    // Bit 7 holds the next output a(n), bit 0 the newest a(n + 7);
    // a(n + 8) = a(n + 7) + a(n + 5) + a(n + 3) + a(n).
    unsigned reg = 0xFF;
    for (uint8_t& byte : sequence) {
        for (int bit = 0; bit < 8; ++bit) {
            byte = static_cast<uint8_t>((byte << 1) | (reg >> 7));
            const unsigned feedback = (reg ^ (reg >> 2) ^ (reg >> 4) ^ (reg >> 7)) & 1;
            reg = ((reg << 1) | feedback) & 0xFF;
        }
    }
    return sequence;
}

} // namespace

const std::array<uint8_t, CcsdsScrambler::SEQUENCE_BYTES>& CcsdsScrambler::sequence() {
    static const std::array<uint8_t, SEQUENCE_BYTES> table = generateSequence();
    return table;
}
