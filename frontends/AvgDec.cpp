/*
 * Sums and fill count carry over between calls, so chunk boundaries don't affect the outputs.
 */
#include "frontends/AvgDec.h"

void AvgDec::init(int length) {
    m_length = length;
    m_sumRe = 0.0;
    m_sumIm = 0.0;
    m_index = 0;
}

int AvgDec::process(int count, const std::complex<float>* in, std::complex<float>* out) {
    int produced = 0;
    double sumRe = m_sumRe;
    double sumIm = m_sumIm;
    int index = m_index;
    for (int n = 0; n < count; ++n) {
        if (index == m_length) {
            // A block left full by the previous call is written to out[0] before in[0] is read, so
            // the buffers must not overlap.
            out[produced++] = {static_cast<float>(sumRe), static_cast<float>(sumIm)};
            sumRe = 0.0;
            sumIm = 0.0;
            index = 0;
        }
        sumRe += in[n].real();
        sumIm += in[n].imag();
        ++index;
    }
    m_sumRe = sumRe;
    m_sumIm = sumIm;
    m_index = index;
    return produced;
}
