/*
 * Decodes by sweeping each part of the codeword forwards and then backwards, once per pass. The
 * parts share m_softData, one value per data bit, through which each sweep passes on what it
 * learned to the next.
 */
#include "PlainRaDecoder.h"

#include "racoder/ra_lfsr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Gives the smaller magnitude with the product of the signs: -2 and 0.5 give -0.5. Working on the
// sign bits keeps the sign of zeros too.
float boxplus(float x, float y) {
    uint32_t xBits;
    uint32_t yBits;
    std::memcpy(&xBits, &x, sizeof x);
    std::memcpy(&yBits, &y, sizeof y);
    const float magnitude = std::min(std::fabs(x), std::fabs(y));
    uint32_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    bits |= (xBits ^ yBits) & 0x80000000u;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

} // namespace

PlainRaDecoder::PlainRaDecoder(int dataLength) {
    m_config.configure(dataLength);
    m_softData.assign(dataLength, Word(RA_BITCOUNT));
    m_forward.assign(dataLength, Word(RA_BITCOUNT));
}

std::vector<uint16_t> PlainRaDecoder::decode(const std::vector<float>& softCodeword, int passes) {
    for (Word& word : m_softData) {
        std::fill(word.begin(), word.end(), 0.0f);
    }
    for (int pass = 0; pass < passes; ++pass) {
        const float* section = softCodeword.data();
        for (int part = 0; part < RA_PART_COUNT; ++part) {
            sweepPart(part, section, pass > 0);
            section += m_config.sectionLength(part) * RA_BITCOUNT;
        }
    }
    std::vector<uint16_t> data(m_config.ra_data_length);
    for (int w = 0; w < m_config.ra_data_length; ++w) {
        for (int k = 0; k < RA_BITCOUNT; ++k) {
            // Only a value below zero gives a 1, so an undecided zero of either sign becomes 0.
            data[w] |= static_cast<uint16_t>(m_softData[w][k] < 0.0f) << k;
        }
    }
    return data;
}

void PlainRaDecoder::sweepPart(int part, const float* section, bool halve) {
    const int n = m_config.ra_data_length;
    const int a = ra_config::period(part);
    ra_lfsr generator(m_config, part);
    // FLT_MAX means certainty of a 0 bit: combined with any value it returns that value.
    Word s(RA_BITCOUNT, FLT_MAX);
    const float* read = section;
    int h = 0;
    for (int t = 0; t < n; ++t) {
        h = generator.next();
        // Saved before data word h joins, because the backward sweep needs the state without that
        // word's own contribution.
        m_forward[t] = s;
        for (int k = 0; k < RA_BITCOUNT; ++k) {
            s[k] = boxplus(s[k], m_softData[h][k]);
        }
        if ((t + 1) % a == 0) {
            for (int k = 0; k < RA_BITCOUNT; ++k) {
                s[k] += read[k];
            }
            read += RA_BITCOUNT;
        }
        std::rotate(s.begin(), s.begin() + 1, s.end());
    }
    if (n % a != 0) {
        for (int k = 0; k < RA_BITCOUNT; ++k) {
            // The terminal word precedes the last rotation, hence lane k + 1. Doubling matches the
            // other case, where the last word is added once in each direction.
            s[k] += 2.0f * read[(k + 1) % RA_BITCOUNT];
        }
    }
    for (int t = n - 1; t >= 0; --t) {
        std::rotate(s.begin(), s.end() - 1, s.end());
        if ((t + 1) % a == 0) {
            read -= RA_BITCOUNT;
            for (int k = 0; k < RA_BITCOUNT; ++k) {
                s[k] += read[k];
            }
        }
        for (int k = 0; k < RA_BITCOUNT; ++k) {
            const float e = boxplus(m_forward[t][k], s[k]);
            const float c = m_softData[h][k];
            s[k] = boxplus(s[k], c);
            // The new share e excludes c, so a word's old value does not confirm itself.
            m_softData[h][k] = (halve ? c / 2 : c) + e;
        }
        h = generator.previous();
    }
}
