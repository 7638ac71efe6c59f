#pragma once

#include <complex>
#include <memory>

// Moving sum over the last `length` samples, kept incrementally in float:
// sum -= oldest; sum += newest. It is a boxcar matched filter for one symbol;
// the sum is never divided by the length.
class Avg {
public:
    void init(int length);

    std::complex<float> push(std::complex<float> x) {
        std::complex<float>& slot = m_buffer[m_index];
        m_sumRe -= slot.real();
        m_sumIm -= slot.imag();
        slot = x;
        m_sumRe += x.real();
        m_sumIm += x.imag();
        if (++m_index == m_length) {
            m_index = 0;
        }
        return {m_sumRe, m_sumIm};
    }
    void process(int count, const std::complex<float>* in, std::complex<float>* out);

    int length() const { return m_length; }

private:
    int m_length = 0;
    std::unique_ptr<std::complex<float>[]> m_buffer;
    float m_sumRe = 0.0f;
    float m_sumIm = 0.0f;
    int m_index = 0;
};
