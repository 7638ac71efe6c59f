#pragma once

#include <bitset>
#include <cstdint>

// Looks for the start of a frame on both half-symbol phases: the sync word
// 0x2DD4 after the alternating preamble. An exact sync word always counts;
// one wrong bit in it is accepted when the eight bits before it alternate
// as a preamble's do but for at most one, which keeps weak frames whose sync
// word took a bit error without letting noise start many more frames (one
// start in about 42000 bits of noise per phase, against one in 65536 for
// the exact word alone). Every other shift of
// preamble and sync word differs from the sync word in five or more bits.
struct SyncWordSearch {
    enum Phase : std::uint8_t { None = 0, PhaseA = 1, PhaseB = 2 };
    static constexpr std::uint16_t syncWord = 0x2DD4;
    static constexpr std::uint8_t preambleEnd = 0xAA;

    // One symbol's decisions on both phases. Returns the phase on which a
    // frame starts with the next bit, phase A when both qualify. No frame
    // starts in the symbol right after one did: that is the same sync word
    // seen on the other phase.
    Phase step(bool bitA, bool bitB) {
        shiftA = shiftA << 1 | (bitA ? 1u : 0u);
        shiftB = shiftB << 1 | (bitB ? 1u : 0u);
        const bool holdOff = lastFound != None;
        lastFound = None;
        if (holdOff) {
            return None;
        }
        if (matches(shiftA)) {
            lastFound = PhaseA;
        } else if (matches(shiftB)) {
            lastFound = PhaseB;
        }
        return lastFound;
    }

    static bool matches(std::uint32_t shift) {
        const auto syncErrors = std::bitset<16>((shift ^ syncWord) & 0xFFFFu).count();
        if (syncErrors == 0) {
            return true;
        }
        const auto preambleErrors = std::bitset<8>((shift >> 16 ^ preambleEnd) & 0xFFu).count();
        return syncErrors == 1 && preambleErrors <= 1;
    }

    std::uint32_t shiftA = 0;
    std::uint32_t shiftB = 0;
    Phase lastFound = None;
};
