#pragma once

#include <complex>
#include <memory>

// Sum-and-dump decimator by `length`. A block is dumped when the first sample
// of the next block arrives: the first output comes with input length+1 and
// covers inputs 1..length, then one output follows every length inputs.
class AvgDec {
public:
    void init(int length);

    bool push(std::complex<float> x, std::complex<float>& out) {
        if (m_index != m_length) {
            m_buffer[m_index++] = x;
            return false;
        }
        out = dump();
        m_buffer[0] = x;
        m_index = 1;
        return true;
    }
    // Returns the number of outputs written.
    int process(int count, const std::complex<float>* in, std::complex<float>* out);

    int length() const { return m_length; }

private:
    std::complex<float> dump() const;

    int m_length = 0;
    std::unique_ptr<std::complex<float>[]> m_buffer;
    int m_index = 0;
};
