/*
 * Decodes the rate 1/2 code with 64 states by adding metrics forwards and then following the
 * stored choices backwards. The state holds the last six bits, newest lowest, so states s and s +
 * 32 both lead to 2s and 2s + 1. symbols must hold 2 * (dataBits + 6) values, and dataBits must be
 * a multiple of 8.
 */
#include "PlainViterbi.h"

#include <array>

namespace {

int parity(unsigned value) {
    return __builtin_parity(value);
}

} // namespace

std::vector<uint8_t> plainViterbiDecode(const std::vector<uint8_t>& symbols, size_t dataBits) {
    std::array<uint32_t, 32> a{};
    std::array<uint32_t, 32> b{};
    for (unsigned s = 0; s < 32; ++s) {
        a[s] = parity(2 * s & 0x4F) ? 255 : 0;
        b[s] = parity(2 * s & 0x6D) ? 0 : 255;
    }
    const size_t steps = dataBits + 6;
    std::array<uint32_t, 64> old{};
    // State 0 is favoured as the start, but the others are not ruled out.
    old.fill(63);
    old[0] = 0;
    std::vector<std::array<bool, 64>> fromHigh(steps);
    for (size_t step = 0; step < steps; ++step) {
        const uint32_t y0 = symbols[2 * step];
        const uint32_t y1 = symbols[2 * step + 1];
        std::array<uint32_t, 64> next{};
        for (unsigned s = 0; s < 32; ++s) {
            // The distance to the expected pair, 0 to 510. Both tap masks contain the newest and
            // the oldest bit, so changing one of these inverts both symbols and costs 510 - m,
            // while changing both costs m again.
            const uint32_t m = (a[s] ^ y0) + (b[s] ^ y1);
            const uint32_t evenLow = old[s] + m;
            const uint32_t evenHigh = old[s + 32] + 510 - m;
            const uint32_t oddLow = old[s] + 510 - m;
            const uint32_t oddHigh = old[s + 32] + m;
            // Strictly less, so on a tie the low predecessor wins.
            fromHigh[step][2 * s] = evenHigh < evenLow;
            next[2 * s] = evenHigh < evenLow ? evenHigh : evenLow;
            fromHigh[step][2 * s + 1] = oddHigh < oddLow;
            next[2 * s + 1] = oddHigh < oddLow ? oddHigh : oddLow;
        }
        old = next;
    }
    std::vector<uint8_t> out(dataBits / 8);
    // Six zero bits end the data, so the path ends in state 0. Their steps give no output; step 10
    // would set 0x20 in byte 1.
    unsigned state = 0;
    for (size_t step = steps; step-- > 0;) {
        if (step < dataBits && (state & 1)) {
            out[step / 8] |= static_cast<uint8_t>(0x80 >> (step % 8));
        }
        state = (state >> 1) + (fromHigh[step][state] ? 32 : 0);
    }
    return out;
}
