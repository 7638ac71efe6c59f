#pragma once

#include <cstdint>

// The constraint-length-7, rate-1/2 convolutional code of the AO-40 frames.
// Bit 0 of each generator polynomial taps the newest input bit; the output
// of the second polynomial is inverted. Data bits enter most significant
// bit first, the coder starts in state 0 and is flushed with 6 zero bits.
struct ConvolutionalCode {
    static constexpr int STATES = 64;
    static constexpr int TAIL_BITS = 6;
    static constexpr unsigned POLYNOMIAL_A = 0x4F;
    static constexpr unsigned POLYNOMIAL_B = 0x6D;

    static int parity(unsigned value) { return __builtin_parity(value); }
    // Symbol pair for the 7-bit register (previous state << 1) | input bit.
    static int symbolA(unsigned reg) { return parity(reg & POLYNOMIAL_A); }
    static int symbolB(unsigned reg) { return parity(reg & POLYNOMIAL_B) ^ 1; }
};
