/*
 * Turns received bits into soft values, lets the iterative decoder work on them and packs the
 * resulting words into bytes. The buffers are sized once for the longest code and reused, so one
 * object cannot serve concurrent calls.
 */
#include "racoder/RaFrameDecoder.h"

#include "racoder/RaFrameLayout.h"

#include <QDebug>

RaFrameDecoder::RaFrameDecoder()
    : m_softCodeword(RA_MAX_CODE_LENGTH * RA_BITCOUNT), m_words(RA_MAX_DATA_LENGTH) {}

RaFrameResult RaFrameDecoder::decode(const uint8_t* frame, size_t frameBytes) {
    RaFrameResult result;
    m_decoder.configure(RaFrameLayout::dataLengthForFrame(frameBytes));
    const ra_config& config = m_decoder.config();
    const size_t expectedBytes = RaFrameLayout::BYTES_PER_WORD * config.ra_code_length;
    // The derived length is only a candidate: 260 and 262 bytes both suggest 64 data words, whose
    // 130 code words fill exactly 260 bytes, so 262 is refused.
    if (expectedBytes != frameBytes) {
        qWarning() << "mismatching packet size for racoder: expected:" << expectedBytes
                   << "actual:" << frameBytes;
        return result;
    }

    // Hard decisions as soft values: +1 for a 0 bit, -1 for a 1 bit.
    float* soft = m_softCodeword.data();
    for (int i = 0; i < config.ra_code_length; ++i) {
        const uint16_t word = RaFrameLayout::word(frame + RaFrameLayout::BYTES_PER_WORD * i);
        for (int lane = 0; lane < RA_BITCOUNT; ++lane) {
            *soft++ = (word >> lane) & 1 ? -1.0f : 1.0f;
        }
    }
    m_decoder.decode(m_softCodeword.data(), m_words.data(), PASSES);

    result.data.resize(RaFrameLayout::BYTES_PER_WORD * config.ra_data_length);
    for (int i = 0; i < config.ra_data_length; ++i) {
        RaFrameLayout::putWord(m_words[i], result.data.data() + RaFrameLayout::BYTES_PER_WORD * i);
    }
    // Means that the length fitted, not that every bit error was corrected.
    result.failed = false;
    return result;
}
