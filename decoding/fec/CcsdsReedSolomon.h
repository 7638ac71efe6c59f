#pragma once

#include <cstddef>
#include <cstdint>

// The CCSDS (255,223) Reed-Solomon code in conventional representation,
// shortened to 160 bytes: 128 data bytes followed by 32 parity bytes, with
// 95 leading zero symbols implied. Symbols live in GF(256) with field
// polynomial x^8 + x^7 + x^2 + x + 1; the generator's roots are
// β^(112 + i), i = 0 to 31, with β = α^11. Corrects up to 16 symbol errors.
class CcsdsReedSolomon {
public:
    static constexpr size_t DATA_BYTES = 128;
    static constexpr size_t PARITY_BYTES = 32;
    static constexpr size_t CODEWORD_BYTES = DATA_BYTES + PARITY_BYTES;
    static constexpr int FIRST_ROOT = 112;
    static constexpr int ROOT_STEP = 11;

    // Fills the parity bytes of codeword from its data bytes.
    static void encode(uint8_t* codeword);
    // Corrects codeword in place; returns the number of corrected symbols,
    // or -1 when it is uncorrectable (then it is left unchanged).
    static int decode(uint8_t* codeword);
};
