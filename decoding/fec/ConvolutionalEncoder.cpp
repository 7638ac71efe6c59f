/*
 * Shifts the data bits and then the zero tail through one 6-bit state, so symbols must have room
 * for symbolCount(byteCount) bytes.
 */
#include "decoding/fec/ConvolutionalEncoder.h"

#include "decoding/fec/ConvolutionalCode.h"

size_t ConvolutionalEncoder::symbolCount(size_t byteCount) {
    return 2 * (8 * byteCount + ConvolutionalCode::TAIL_BITS);
}

void ConvolutionalEncoder::process(size_t byteCount, const uint8_t* in, uint8_t* symbols) const {
    unsigned state = 0;
    const auto shiftIn = [&state, &symbols](unsigned bit) {
        const unsigned reg = (state << 1) | bit;
        *symbols++ = static_cast<uint8_t>(ConvolutionalCode::symbolA(reg));
        *symbols++ = static_cast<uint8_t>(ConvolutionalCode::symbolB(reg));
        // Drops the oldest of the 7 register bits: state 63 with input 0 gives reg 126 and next
        // state 62.
        state = reg & (ConvolutionalCode::STATES - 1);
    };
    for (size_t i = 0; i < byteCount; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            shiftIn((in[i] >> bit) & 1);
        }
    }
    for (int i = 0; i < ConvolutionalCode::TAIL_BITS; ++i) {
        shiftIn(0);
    }
}
