/*
 * Builds a frame in two stages that the decoder reverses: buildPayload adds parity, interleaves
 * and scrambles, then buildFrame encodes convolutionally and spreads the symbols over the frame.
 * encode passes the data through member buffers, so calls on one object must not overlap.
 */
#include "decoding/fec/Ao40Encoder.h"

#include "decoding/fec/CcsdsScrambler.h"

#include <cstring>

Ao40Encoder::Ao40Encoder(const Ao40Format& format)
    : m_format(format), m_symbols(format.encodedSymbols()), m_payload(format.payloadBytes()) {}

std::vector<uint8_t> Ao40Encoder::encode(const uint8_t* data, size_t dataBytes) {
    if (dataBytes != m_format.dataBytes) {
        return {};
    }
    std::vector<uint8_t> frame(m_format.frameBytes);
    buildPayload(data, m_payload.data());
    buildFrame(m_payload.data(), frame.data());
    return frame;
}

void Ao40Encoder::buildPayload(const uint8_t* data, uint8_t* payload) const {
    const auto& scrambling = CcsdsScrambler::sequence();
    const size_t count = static_cast<size_t>(m_format.codewordCount);
    uint8_t codeword[CcsdsReedSolomon::CODEWORD_BYTES];
    for (size_t c = 0; c < count; ++c) {
        for (size_t m = 0; m < CcsdsReedSolomon::DATA_BYTES; ++m) {
            codeword[m] = data[count * m + c];
        }
        // Parity is computed before scrambling and then scrambled too, so the decoder must
        // descramble before it corrects.
        CcsdsReedSolomon::encode(codeword);
        for (size_t m = 0; m < CcsdsReedSolomon::CODEWORD_BYTES; ++m) {
            const size_t k = count * m + c;
            payload[k] = codeword[m] ^ scrambling[k];
        }
    }
}

void Ao40Encoder::buildFrame(const uint8_t* payload, uint8_t* frame) {
    m_convolutional.process(m_format.payloadBytes(), payload, m_symbols.data());
    // The loop only ORs bits in, so earlier contents must be cleared first.
    std::memset(frame, 0, m_format.frameBytes);
    for (size_t symbol = 0; symbol < m_symbols.size(); ++symbol) {
        // For example, short AO-40 symbol 0 is element 80, at 51 × 28 + 1 = 1429: byte 178, shift
        // 2.
        const size_t position = m_format.symbolPosition(symbol);
        frame[position / 8] |= static_cast<uint8_t>(m_symbols[symbol] << (7 - position % 8));
    }
}
