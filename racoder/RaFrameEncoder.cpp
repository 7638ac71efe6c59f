/*
 * Checks the length, then converts bytes to words, encodes them and converts back, reusing buffers
 * sized for the longest code.
 */
#include "racoder/RaFrameEncoder.h"

#include "racoder/RaFrameLayout.h"

RaFrameEncoder::RaFrameEncoder() : m_words(RA_MAX_DATA_LENGTH), m_codeword(RA_MAX_CODE_LENGTH) {}

std::vector<uint8_t> RaFrameEncoder::encode(const uint8_t* data, size_t dataBytes) {
    const size_t dataLength = dataBytes / RaFrameLayout::BYTES_PER_WORD;
    // Zero passes this test too and is refused by the lower bound of 4.
    const bool powerOfTwo = (dataLength & (dataLength - 1)) == 0;
    if (dataBytes % RaFrameLayout::BYTES_PER_WORD != 0 || dataLength < 4 || dataLength > RA_MAX_DATA_LENGTH ||
        !powerOfTwo) {
        return {};
    }
    m_encoder.configure(static_cast<int>(dataLength));
    for (size_t i = 0; i < dataLength; ++i) {
        m_words[i] = RaFrameLayout::word(data + RaFrameLayout::BYTES_PER_WORD * i);
    }
    m_encoder.encode(m_words.data(), m_codeword.data());

    const int codeLength = m_encoder.config().ra_code_length;
    // For 128 data bytes, 64 words become 130 code words and thus 260 bytes.
    std::vector<uint8_t> frame(RaFrameLayout::BYTES_PER_WORD * codeLength);
    for (int i = 0; i < codeLength; ++i) {
        RaFrameLayout::putWord(m_codeword[i], frame.data() + RaFrameLayout::BYTES_PER_WORD * i);
    }
    return frame;
}
