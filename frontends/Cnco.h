#pragma once

#include <complex>
#include <memory>

// Table-driven complex oscillator. The table holds one period at a resolution
// of 1 Hz (its length equals the sample rate of the mixed stream), so a
// frequency is a whole number of table steps per sample. Mixing multiplies by
// exp(-j*2*pi*f*n/count): a component at +f Hz lands on 0 Hz.
class Cnco {
public:
    void init(int count);
    // Refills the table for the sign of the frequency; the index stays where
    // it is, so retuning is phase-continuous.
    void setFrequency(int frequencyHz);

    std::complex<float> mix(std::complex<float> x) {
        const std::complex<float> lo = m_table[m_index];
        m_index += m_step;
        if (m_index >= m_count) {
            m_index -= m_count;
        }
        // Written out: the library product checks for NaN and is far slower.
        return {x.real() * lo.real() - x.imag() * lo.imag(), x.real() * lo.imag() + x.imag() * lo.real()};
    }
    void process(int count, const std::complex<float>* in, std::complex<float>* out);

    int count() const { return m_count; }
    int step() const { return m_step; }
    int index() const { return m_index; }
    std::complex<float> tableEntry(int i) const { return m_table[i]; }

private:
    void fillTable(float sign);

    int m_count = 0;
    // |f| reduced modulo the table length: the same index sequence as
    // (index + |f|) mod count with one compare per sample.
    int m_step = 0;
    std::unique_ptr<std::complex<float>[]> m_table;
    int m_index = 0;
};
