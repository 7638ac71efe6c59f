#pragma once

#include <cstdint>

struct ra_config;

// Permutation generator of one codeword part: a Galois shift register whose
// states above n are skipped, so that n steps visit every data index once.
class ra_lfsr {
public:
    ra_lfsr(const ra_config& config, int part);

    int next();
    // Exact inverse of next(): walks the same sequence backwards.
    int previous();

private:
    int index() const;

    uint32_t m_mask;
    uint32_t m_offset;
    uint32_t m_state;
    uint32_t m_dataLength;
    int m_highbit;
};
