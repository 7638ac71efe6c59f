/*
 * Builds a codeword part by part, each part running one accumulator over the data words in its own
 * order. The lengths and orders come from the shared config, which is rebuilt only when the length
 * changes.
 */
#include "racoder/ra_encoder.h"

namespace {

uint16_t rotateRight(uint16_t word) {
    return static_cast<uint16_t>((word >> 1) | (word << 15));
}

} // namespace

void ra_encoder::configure(int data_length) {
    if (m_config.ra_data_length != data_length) {
        m_config.configure(data_length);
    }
}

void ra_encoder::encode(const uint16_t* data, uint16_t* codeword) const {
    const int n = m_config.ra_data_length;
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        const int period = ra_config::period(part);
        const uint16_t* order = m_config.order[part].data();
        uint16_t acc = 0;
        uint16_t beforeRotation = 0;
        for (int t = 0; t < n; ++t) {
            acc ^= data[order[t]];
            if ((t + 1) % period == 0) {
                *codeword++ = acc;
            }
            // Kept because a terminal word goes out unrotated, just like the words emitted inside
            // the loop.
            beforeRotation = acc;
            acc = rotateRight(acc);
        }
        if (m_config.hasTerminalWord(part)) {
            *codeword++ = beforeRotation;
        }
    }
}
