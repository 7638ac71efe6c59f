#include "frontends/Avg.h"

#include "frontends/AllocationGuard.h"

void Avg::init(int length) {
    m_buffer.reset();
    m_length = length;
    m_buffer = allocateOrExit<std::complex<float>>(static_cast<std::size_t>(length), "AVG");
    for (int i = 0; i < length; ++i) {
        m_buffer[i] = {};
    }
    m_sumRe = 0.0f;
    m_sumIm = 0.0f;
    m_index = 0;
}

void Avg::process(int count, const std::complex<float>* in, std::complex<float>* out) {
    // Same operations as push, with the sums in registers: a store into the
    // buffer could otherwise alias them and lengthen the chain of additions.
    std::complex<float>* buffer = m_buffer.get();
    float sumRe = m_sumRe;
    float sumIm = m_sumIm;
    int index = m_index;
    for (int n = 0; n < count; ++n) {
        const std::complex<float> x = in[n];
        sumRe -= buffer[index].real();
        sumIm -= buffer[index].imag();
        buffer[index] = x;
        sumRe += x.real();
        sumIm += x.imag();
        if (++index == m_length) {
            index = 0;
        }
        out[n] = {sumRe, sumIm};
    }
    m_sumRe = sumRe;
    m_sumIm = sumIm;
    m_index = index;
}
