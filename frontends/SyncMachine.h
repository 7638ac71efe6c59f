#pragma once

#include <cstdint>

// Frame collector for one candidate length. While hunting it shifts the bits
// of both half-symbol phases into 16-bit registers and looks for the sync word
// 0x2DD4; once found on a phase it assembles the following 8 x length bits of
// that phase into bytes, most significant bit first.
struct SyncMachine {
    enum Mode : std::uint8_t { Hunting = 0, ReceivingA = 1, ReceivingB = 2 };
    static constexpr std::uint16_t syncWord = 0x2DD4;

    // One symbol. Returns true when a byte is complete (left in byteShift).
    bool step(bool bitA, bool bitB, int lengthBytes);

    std::uint16_t shiftA = 0;
    std::uint16_t shiftB = 0;
    std::uint8_t mode = Hunting;
    int countA = 0;
    int countB = 0;
    std::uint8_t byteShift = 0;
};
