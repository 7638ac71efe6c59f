/*
 * Undoes the frame coding from the outside in: de-interleaving, Viterbi decoding, descrambling,
 * then Reed-Solomon for each codeword. The constructor sizes the buffers and tabulates the symbol
 * positions, and decode reuses them from frame to frame. For a frame that is long enough, the
 * Reed-Solomon outcome alone decides success.
 */
#include "decoding/fec/Ao40Decoder.h"

#include "decoding/fec/CcsdsScrambler.h"

Ao40Decoder::Ao40Decoder(const Ao40Format& format)
    : m_format(format), m_viterbi({8 * format.payloadBytes(), format.viterbiFailureText}),
      m_symbolPositions(format.encodedSymbols()), m_symbols(format.encodedSymbols()),
      m_payload(format.payloadBytes()), m_codeword(CcsdsReedSolomon::CODEWORD_BYTES) {
    // 16 bits hold any position: the longer frame has 5200 bits.
    for (size_t symbol = 0; symbol < m_symbolPositions.size(); ++symbol) {
        m_symbolPositions[symbol] = static_cast<uint16_t>(format.symbolPosition(symbol));
    }
}

Ao40Result Ao40Decoder::decode(const uint8_t* frame, size_t frameBytes) {
    Ao40Result result;
    if (frameBytes < m_format.frameBytes) {
        return result;
    }

    // De-interleave, each frame bit a hard decision on the 8-bit symbol scale.
    for (size_t symbol = 0; symbol < m_symbols.size(); ++symbol) {
        // For example, AO-40 symbol 1 lies at position 81, which is byte 10, shift 6.
        const unsigned position = m_symbolPositions[symbol];
        const unsigned bit = (frame[position / 8] >> (7 - position % 8)) & 1;
        m_symbols[symbol] = bit ? 255 : 0;
    }
    m_viterbi.process(m_symbols.data(), m_payload.data());

    // Payload byte k belongs to codeword k mod count, at index k / count.
    const auto& scrambling = CcsdsScrambler::sequence();
    const size_t count = static_cast<size_t>(m_format.codewordCount);
    result.data.resize(m_format.dataBytes);
    bool correctable = true;
    for (size_t codeword = 0; codeword < count; ++codeword) {
        for (size_t m = 0; m < CcsdsReedSolomon::CODEWORD_BYTES; ++m) {
            const size_t k = count * m + codeword;
            m_codeword[m] = m_payload[k] ^ scrambling[k];
        }
        const int corrected = CcsdsReedSolomon::decode(m_codeword.data());
        result.correctedSymbols.push_back(corrected);
        // One uncorrectable codeword fails the frame, but the loop goes on so that
        // correctedSymbols gets an entry for each codeword.
        correctable = correctable && corrected >= 0;
        // The 128 data bytes return to their interleaved places; the 32 parity bytes are dropped.
        for (size_t m = 0; m < CcsdsReedSolomon::DATA_BYTES; ++m) {
            result.data[count * m + codeword] = m_codeword[m];
        }
    }
    if (!correctable) {
        result.data.clear();
        return result;
    }
    result.failed = false;
    return result;
}
