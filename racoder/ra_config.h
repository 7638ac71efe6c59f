#pragma once

#include <array>
#include <cstdint>

// Every word is decoded as 16 parallel bit lanes; lane k is bit k.
constexpr int RA_BITCOUNT = 16;
constexpr int RA_MAX_DATA_LENGTH = 2048;
constexpr int RA_MAX_CODE_LENGTH = 4099;
// The codeword is made of four parts, each accumulating the data in its own order.
constexpr int RA_PART_COUNT = 4;

// Lengths of the repeat-accumulate code for n data words, all counted in
// 16-bit words, and the orders in which the four parts visit the data.
struct ra_config {
    int ra_data_length = 0;
    int ra_check_length = 0;
    int ra_code_length = 0;
    int ra_lfsr_highbit = 0;
    std::array<uint16_t, RA_PART_COUNT> masks{};
    std::array<std::array<uint16_t, RA_MAX_DATA_LENGTH>, RA_PART_COUNT> order{};

    void configure(int data_length);

    // Part 0 emits the accumulator after every data word, the check parts after every third.
    static int period(int part) { return part == 0 ? 1 : 3; }
    int sectionLength(int part) const { return part == 0 ? ra_data_length : ra_check_length; }
    // A part whose length is no multiple of its period emits one more, terminal word.
    bool hasTerminalWord(int part) const { return ra_data_length % period(part) != 0; }
};
