/*
 * Derives the code's lengths from the data length, then picks the generator masks and tabulates
 * each part's visiting order, so that coding can look it up.
 */
#include "racoder/ra_config.h"

#include "racoder/ra_assert.h"
#include "racoder/ra_lfsr.h"

namespace {

// Feedback masks of the four permutation generators, one row per
// ra_lfsr_highbit from 4 to 12; each mask has its top bit at that position.
constexpr uint16_t feedbackMasks[9][RA_PART_COUNT] = {
    {18, 23, 27, 30},         //  4
    {33, 45, 48, 57},         //  5
    {65, 83, 105, 123},       //  6
    {142, 175, 195, 231},     //  7
    {264, 315, 360, 476},     //  8
    {516, 739, 873, 938},     //  9
    {1045, 1215, 1363, 1579}, // 10
    {2110, 2361, 2805, 3440}, // 11
    {4115, 4253, 4477, 4721}, // 12
};

int floorLog2(int value) {
    int result = 0;
    while (value >>= 1) {
        ++result;
    }
    return result;
}

} // namespace

void ra_config::configure(int data_length) {
    RA_ASSERT(4 <= data_length && data_length <= RA_MAX_DATA_LENGTH);
    ra_data_length = data_length;
    // Rounds up, so an incomplete last group of three still gets its check word: 128 data words
    // give 43, and a code length of 128 + 3 × 43 = 257.
    ra_check_length = (data_length + 2) / 3;
    ra_code_length = data_length + 3 * ra_check_length;
    RA_ASSERT(ra_code_length <= RA_MAX_CODE_LENGTH);
    // Lengths below 16 would give 2 or 3, for which the table has no row.
    ra_lfsr_highbit = data_length < 32 ? 4 : floorLog2(data_length);
    RA_ASSERT(4 <= ra_lfsr_highbit && ra_lfsr_highbit <= 12);
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        masks[part] = feedbackMasks[ra_lfsr_highbit - 4][part];
    }
    for (int part = 0; part < RA_PART_COUNT; ++part) {
        // The generator is built from this configuration, so masks and high bit must be set first.
        ra_lfsr generator(*this, part);
        for (int t = 0; t < data_length; ++t) {
            order[part][t] = static_cast<uint16_t>(generator.next());
        }
    }
}
