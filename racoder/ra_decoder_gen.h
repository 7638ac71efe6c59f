#pragma once

#include "racoder/ra_config.h"

#include <cstdint>
#include <memory>

// Soft-decision iterative decoder of the repeat-accumulate code. Soft values
// are log-likelihood-like: positive means bit 0, negative bit 1, the
// magnitude is the confidence. The object owns all working storage, sized for
// the longest code, so one instance per thread decodes without allocating.
class ra_decoder_gen {
public:
    ra_decoder_gen();
    ~ra_decoder_gen();
    ra_decoder_gen(const ra_decoder_gen&) = delete;
    ra_decoder_gen& operator=(const ra_decoder_gen&) = delete;

    // Sets the lengths and the permutation orders for n data words.
    void configure(int data_length);
    const ra_config& config() const;

    // softCodeword: ra_code_length words of 16 lane values (lane k = bit k).
    // data: ra_data_length words receive the decoded bits.
    void decode(const float* softCodeword, uint16_t* data, int passes);

private:
    struct Workspace;

    std::unique_ptr<Workspace> m_workspace;
};
