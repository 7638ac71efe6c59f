#pragma once

#include "racoder/ra_config.h"

#include <cstdint>

// Repeat-accumulate encoder, the satellite's side of the code: each of the
// four parts accumulates the data words in its own order, rotating the
// accumulator right by one bit per word, and emits it after every word
// (part 0) or every third word (parts 1 to 3).
class ra_encoder {
public:
    void configure(int data_length);
    const ra_config& config() const { return m_config; }

    // data: ra_data_length words; codeword: ra_code_length words.
    void encode(const uint16_t* data, uint16_t* codeword) const;

private:
    ra_config m_config;
};
