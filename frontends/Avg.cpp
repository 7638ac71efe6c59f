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
    for (int n = 0; n < count; ++n) {
        out[n] = push(in[n]);
    }
}
