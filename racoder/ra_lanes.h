#pragma once

#include "racoder/ra_config.h"

#include <cstdint>
#include <cstring>

// The 16 bit lanes of one word; the compiler maps them onto vector
// registers. The helpers are always inlined, so no vector crosses a call.
typedef float ra_lanes __attribute__((vector_size(RA_BITCOUNT * sizeof(float))));
typedef int32_t ra_lane_bits __attribute__((vector_size(RA_BITCOUNT * sizeof(float))));

// Check-node combination x ⊞ y: magnitude min(|x|, |y|), sign bit the
// exclusive-or of both sign bits. Magnitudes of non-negative floats order
// like their bit patterns, so an integer minimum serves.
__attribute__((always_inline)) inline ra_lanes ra_boxplus(ra_lanes x, ra_lanes y) {
    const ra_lane_bits xBits = (ra_lane_bits)x;
    const ra_lane_bits yBits = (ra_lane_bits)y;
    const ra_lane_bits xMagnitude = xBits & INT32_MAX;
    const ra_lane_bits yMagnitude = yBits & INT32_MAX;
    const ra_lane_bits magnitude = xMagnitude < yMagnitude ? xMagnitude : yMagnitude;
    return (ra_lanes)(magnitude | ((xBits ^ yBits) & INT32_MIN));
}

// Lane k takes lane k - turn (mod 16): the inverse of turn right rotations
// of the accumulator, each of which moves lane k + 1 to lane k.
__attribute__((always_inline)) inline ra_lanes ra_turn(ra_lanes v, int turn) {
#if defined(__clang__)
    // Clang shuffles by constant indices only. Two copies side by side hold
    // every rotation: lane k of the copy starting at 16 - turn is lane
    // k - turn (mod 16).
    float twice[2 * RA_BITCOUNT];
    std::memcpy(twice, &v, sizeof v);
    std::memcpy(twice + RA_BITCOUNT, &v, sizeof v);
    ra_lanes turned;
    std::memcpy(&turned, twice + ((RA_BITCOUNT - turn) & (RA_BITCOUNT - 1)), sizeof turned);
    return turned;
#else
    ra_lane_bits index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return __builtin_shuffle(v, (index - turn) & (RA_BITCOUNT - 1));
#endif
}
