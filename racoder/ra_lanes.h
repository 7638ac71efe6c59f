#pragma once

#include "racoder/ra_config.h"

#include <cstdint>
#include <utility>

// The 16 bit lanes of one word; the compiler maps them onto vector
// registers. The helpers are always inlined, so no vector crosses a call;
// still they take and give lanes by reference, because clang checks the
// passing convention of every call, inlined or not, and a 64-byte vector by
// value passes differently in the decoder's AVX-512, AVX2 and base versions.
typedef float ra_lanes __attribute__((vector_size(RA_BITCOUNT * sizeof(float))));
typedef int32_t ra_lane_bits __attribute__((vector_size(RA_BITCOUNT * sizeof(float))));

// Check-node combination x ⊞ y: magnitude min(|x|, |y|), sign bit the
// exclusive-or of both sign bits. Magnitudes of non-negative floats order
// like their bit patterns, so an integer minimum serves.
__attribute__((always_inline)) inline void ra_boxplus(const ra_lanes& x, const ra_lanes& y,
                                                      ra_lanes& combined) {
    const ra_lane_bits xBits = (ra_lane_bits)x;
    const ra_lane_bits yBits = (ra_lane_bits)y;
    const ra_lane_bits xMagnitude = xBits & INT32_MAX;
    const ra_lane_bits yMagnitude = yBits & INT32_MAX;
    const ra_lane_bits magnitude = xMagnitude < yMagnitude ? xMagnitude : yMagnitude;
    combined = (ra_lanes)(magnitude | ((xBits ^ yBits) & INT32_MIN));
}

#if defined(__clang__)
// If turn has the bit step, lane k takes lane k - step (mod 16); else the
// lanes stay. A lane select, so no branch depends on the turn.
template <int Step, int... Lane>
__attribute__((always_inline)) inline void ra_turn_by(ra_lanes& v, int turn,
                                                      std::integer_sequence<int, Lane...>) {
    const ra_lanes rotated = __builtin_shufflevector(v, v, ((Lane - Step) & (RA_BITCOUNT - 1))...);
    const ra_lane_bits keep = (ra_lane_bits{} + (turn & Step)) == 0;
    v = keep ? v : rotated;
}
#endif

// Lane k takes lane k - turn (mod 16): the inverse of turn right rotations
// of the accumulator, each of which moves lane k + 1 to lane k.
__attribute__((always_inline)) inline void ra_turn(const ra_lanes& v, int turn, ra_lanes& turned) {
#if defined(__clang__)
    // Clang shuffles by constant indices only: the turn is made of the
    // rotations by 1, 2, 4 and 8 lanes its bits select.
    static_assert(RA_BITCOUNT == 16, "four rotations make every turn of 16 lanes");
    const auto lanes = std::make_integer_sequence<int, RA_BITCOUNT>();
    turned = v;
    ra_turn_by<1>(turned, turn, lanes);
    ra_turn_by<2>(turned, turn, lanes);
    ra_turn_by<4>(turned, turn, lanes);
    ra_turn_by<8>(turned, turn, lanes);
#else
    ra_lane_bits index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    turned = __builtin_shuffle(v, (index - turn) & (RA_BITCOUNT - 1));
#endif
}
