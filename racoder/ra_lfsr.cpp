#include "racoder/ra_lfsr.h"

#include "racoder/ra_config.h"

ra_lfsr::ra_lfsr(const ra_config& config, int part)
    : m_mask(config.masks[part]), m_offset(static_cast<uint32_t>(config.ra_data_length) >> (part + 1)),
      m_state(part + m_offset + 1), m_dataLength(config.ra_data_length), m_highbit(config.ra_lfsr_highbit) {}

int ra_lfsr::next() {
    do {
        const uint32_t shiftedOut = m_state & 1;
        m_state = (m_state >> 1) ^ (shiftedOut ? m_mask : 0);
    } while (m_state > m_dataLength);
    return index();
}

int ra_lfsr::previous() {
    // A set top bit means the forward step shifted out a one and fed the mask back.
    do {
        if (m_state & (1u << m_highbit)) {
            m_state = (m_state << 1) ^ ((m_mask << 1) | 1);
        } else {
            m_state <<= 1;
        }
    } while (m_state > m_dataLength);
    return index();
}

int ra_lfsr::index() const {
    // States 1..n, rotated by the part's offset.
    const uint32_t position = m_state - 1;
    return static_cast<int>(position >= m_offset ? position - m_offset : position + m_dataLength - m_offset);
}
