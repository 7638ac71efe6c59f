#pragma once

#include "frontends/HalfSymbolHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Frame collector for one candidate length: once started after a sync word
// it assembles the following 8 x length bits into bytes, most significant
// bit first.
//
// Through the frame it follows the symbol timing: a dongle's crystal that is
// off by 100 ppm moves the bit centres by a third of a symbol over an RA256
// frame, so the phase that showed the sync word would end up on the bit
// transitions. The bit is read at a tracked position between half-symbol
// decisions, corrected by a Gardner timing error: the decision half-way
// between two differing bits is zero on time and takes the sign of the later
// bit when late.
struct SyncMachine {
    // Share of the measured timing error, in half symbols, corrected per bit.
    static constexpr float timingGain = 0.05f;

    bool receiving() const { return count >= 0; }

    // The frame's first bit is the half-symbol decision of that number.
    void start(std::int64_t firstBitIndex) {
        startIndex = firstBitIndex;
        bitIndex = firstBitIndex;
        bitFraction = 0.0f;
        count = 0;
    }

    // Takes the bits whose positions the history holds, up to the end of a
    // byte: one per symbol, none or two when the timing moves by a half
    // symbol. Returns true when a byte is complete (left in byteShift); the
    // machine stops receiving with the frame's last byte.
    bool step(const HalfSymbolHistory& history, int lengthBytes) {
        while (bitIndex + (bitFraction > 0.0f ? 1 : 0) <= history.newest) {
            const float current = interpolate(history, 0);
            const float middle = interpolate(history, -1);
            const float previous = interpolate(history, -2);
            bitFraction += 2.0f + timingGain * timingError(previous, middle, current);
            const float whole = std::floor(bitFraction);
            bitIndex += static_cast<std::int64_t>(whole);
            bitFraction -= whole;

            byteShift = static_cast<std::uint8_t>(byteShift << 1 | (current > 0.0f ? 1 : 0));
            ++count;
            if (count % 8 == 0) {
                if (count == 8 * lengthBytes) {
                    count = -1;
                }
                return true;
            }
        }
        return false;
    }

    // Takes the same bits as a collector of a longer length that started
    // with this one and has stepped this symbol (returning leaderByteReady).
    bool follow(const SyncMachine& leader, bool leaderByteReady, int lengthBytes) {
        count = leader.count;
        byteShift = leader.byteShift;
        bitIndex = leader.bitIndex;
        bitFraction = leader.bitFraction;
        if (leaderByteReady && count == 8 * lengthBytes) {
            count = -1;
        }
        return leaderByteReady;
    }

    // Only a transition between differing bits tells the timing; a weak bit
    // next to the transition must not make one noisy measurement count much,
    // so the error is bounded to one half symbol.
    static float timingError(float previous, float middle, float current) {
        if ((previous > 0.0f) == (current > 0.0f)) {
            return 0.0f;
        }
        const float error = middle * (previous - current) / (previous * previous + current * current);
        return std::clamp(error, -1.0f, 1.0f);
    }

    // The decision at the tracked position plus offset half symbols.
    float interpolate(const HalfSymbolHistory& history, int offset) const {
        const std::int64_t index = bitIndex + offset;
        if (bitFraction == 0.0f) {
            return history.at(index);
        }
        return (1.0f - bitFraction) * history.at(index) + bitFraction * history.at(index + 1);
    }

    // Bits of the frame received so far; -1 while idle.
    int count = -1;
    std::uint8_t byteShift = 0;
    // The first bit's position: collectors with the same one take the same bits.
    std::int64_t startIndex = 0;
    // Position of the next bit, in half symbols of the history.
    std::int64_t bitIndex = 0;
    float bitFraction = 0.0f;
};
