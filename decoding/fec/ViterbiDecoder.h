#pragma once

#include <cstddef>
#include <cstdint>

// Hard- or soft-decision Viterbi decoder of the AO-40 convolutional code
// for a fixed number of data bits. Symbols are on an 8-bit scale: 0 is a
// certain 0, 255 a certain 1. The decoder owns its path metrics and one
// 64-bit decision word per decoded bit (tail included), obtained once.
class ViterbiDecoder {
public:
    struct Setup {
        size_t dataBits;
        // Printed on standard output before the process ends when the
        // working memory cannot be obtained.
        const char* allocationFailureText;
    };

    explicit ViterbiDecoder(const Setup& setup);
    ~ViterbiDecoder();
    ViterbiDecoder(const ViterbiDecoder&) = delete;
    ViterbiDecoder& operator=(const ViterbiDecoder&) = delete;

    size_t symbolCount() const;

    // symbols: symbolCount() values; out: dataBits / 8 bytes, most
    // significant bit first.
    void process(const uint8_t* symbols, uint8_t* out);

private:
    size_t m_dataBits;
    size_t m_steps;
    uint64_t* m_decisions;
};
