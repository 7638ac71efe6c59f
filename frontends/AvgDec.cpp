#include "frontends/AvgDec.h"

#include "frontends/AllocationGuard.h"

void AvgDec::init(int length) {
    m_buffer.reset();
    m_length = length;
    m_buffer = allocateOrExit<std::complex<float>>(static_cast<std::size_t>(length), "AVG DEC");
    m_index = 0;
}

int AvgDec::process(int count, const std::complex<float>* in, std::complex<float>* out) {
    int produced = 0;
    int index = m_index;
    for (int n = 0; n < count; ++n) {
        if (index == m_length) {
            out[produced++] = dump();
            index = 0;
        }
        m_buffer[index++] = in[n];
    }
    m_index = index;
    return produced;
}

std::complex<float> AvgDec::dump() const {
    // Accumulated in double so that the block sum does not depend on how
    // large the first entries are compared with the last.
    double sumRe = 0.0;
    double sumIm = 0.0;
    for (int i = 0; i < m_length; ++i) {
        sumRe += m_buffer[i].real();
        sumIm += m_buffer[i].imag();
    }
    return {static_cast<float>(sumRe), static_cast<float>(sumIm)};
}
