#pragma once

#include "racoder/ra_config.h"

#include <cstdint>
#include <vector>

// The decoding procedure step by step, lane by lane, with the message
// rotated at every data word and the generators walked forwards and
// backwards: slow, but plainly the procedure. The fast decoder must agree
// with it bit for bit.
class PlainRaDecoder {
public:
    explicit PlainRaDecoder(int dataLength);

    std::vector<uint16_t> decode(const std::vector<float>& softCodeword, int passes);

private:
    using Word = std::vector<float>;

    void sweepPart(int part, const float* section, bool halve);

    ra_config m_config;
    std::vector<Word> m_softData;
    std::vector<Word> m_forward;
};
