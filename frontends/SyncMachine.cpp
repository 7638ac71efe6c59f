#include "frontends/SyncMachine.h"

namespace {

// Shifts one bit into the byte register of a receiving phase. Returns whether
// the frame on that phase is complete, which hands the step on to hunting.
bool receiveBit(bool bit, int lengthBytes, int& count, std::uint8_t& byteShift, std::uint8_t& mode,
                bool& byteReady) {
    byteShift = static_cast<std::uint8_t>(byteShift << 1 | (bit ? 1 : 0));
    ++count;
    byteReady = count % 8 == 0;
    if (count < 8 * lengthBytes) {
        return false;
    }
    mode = SyncMachine::Hunting;
    count = 0;
    return true;
}

} // namespace

bool SyncMachine::step(bool bitA, bool bitB, int lengthBytes) {
    bool byteReady = false;
    if (mode == ReceivingA && !receiveBit(bitA, lengthBytes, countA, byteShift, mode, byteReady)) {
        return byteReady;
    }
    if (mode == ReceivingB && !receiveBit(bitB, lengthBytes, countB, byteShift, mode, byteReady)) {
        return byteReady;
    }
    // The hunting registers stand still while a frame is received, so after a
    // frame they resume from where they were, shifted by its last bit.
    shiftA = static_cast<std::uint16_t>(shiftA << 1 | (bitA ? 1 : 0));
    shiftB = static_cast<std::uint16_t>(shiftB << 1 | (bitB ? 1 : 0));
    if (shiftA == syncWord && countA == 0) {
        mode = ReceivingA;
    }
    if (shiftB == syncWord && countB == 0 && mode == Hunting) {
        mode = ReceivingB;
    }
    return byteReady;
}
