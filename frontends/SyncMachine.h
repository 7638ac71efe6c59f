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
    bool step(bool bitA, bool bitB, int lengthBytes) {
        // The hunting registers run on while a frame is received, so that
        // after it they hold the frame's last bits. Held still, the other
        // phase's register kept the sync word but for its last bit and
        // re-triggered on a frame that ends in a zero, losing the next frame.
        shiftA = static_cast<std::uint16_t>(shiftA << 1 | (bitA ? 1 : 0));
        shiftB = static_cast<std::uint16_t>(shiftB << 1 | (bitB ? 1 : 0));
        bool byteReady = false;
        if (mode == ReceivingA && !receiveBit(bitA, lengthBytes, countA, byteReady)) {
            return byteReady;
        }
        if (mode == ReceivingB && !receiveBit(bitB, lengthBytes, countB, byteReady)) {
            return byteReady;
        }
        if (mode == Hunting && !byteReady) {
            if (shiftA == syncWord && countA == 0) {
                mode = ReceivingA;
            } else if (shiftB == syncWord && countB == 0) {
                mode = ReceivingB;
            }
        }
        return byteReady;
    }

    // Shifts one bit into the byte register of the receiving phase. Returns
    // whether its frame is complete, which hands the step on to hunting.
    bool receiveBit(bool bit, int lengthBytes, int& count, bool& byteReady) {
        byteShift = static_cast<std::uint8_t>(byteShift << 1 | (bit ? 1 : 0));
        ++count;
        byteReady = count % 8 == 0;
        if (count < 8 * lengthBytes) {
            return false;
        }
        mode = Hunting;
        count = 0;
        return true;
    }

    std::uint16_t shiftA = 0;
    std::uint16_t shiftB = 0;
    std::uint8_t mode = Hunting;
    int countA = 0;
    int countB = 0;
    std::uint8_t byteShift = 0;
};
