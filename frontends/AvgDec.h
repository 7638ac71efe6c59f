#pragma once

#include <complex>

// Sum-and-dump decimator by `length`. A block is dumped when the first sample
// of the next block arrives: the first output comes with input length+1 and
// covers inputs 1..length, then one output follows every length inputs.
//
// The block sum is accumulated in double as the samples arrive, in arrival
// order, starting from zero: the same additions as summing the stored block
// at dump time, without storing it. Double keeps the small entries of a
// block whose first entries are large.
class AvgDec {
public:
    void init(int length);

    bool push(std::complex<float> x, std::complex<float>& out) {
        bool dumped = false;
        if (m_index == m_length) {
            out = {static_cast<float>(m_sumRe), static_cast<float>(m_sumIm)};
            m_sumRe = 0.0;
            m_sumIm = 0.0;
            m_index = 0;
            dumped = true;
        }
        m_sumRe += x.real();
        m_sumIm += x.imag();
        ++m_index;
        return dumped;
    }
    // Returns the number of outputs written.
    int process(int count, const std::complex<float>* in, std::complex<float>* out);

    int length() const { return m_length; }

private:
    int m_length = 0;
    double m_sumRe = 0.0;
    double m_sumIm = 0.0;
    int m_index = 0;
};
