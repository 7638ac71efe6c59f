#include "frontends/Cnco.h"

#include "frontends/AllocationGuard.h"

#include <cmath>
#include <cstdlib>

void Cnco::init(int count) {
    m_table.reset();
    m_count = count;
    m_step = 0;
    m_index = 0;
    m_table = allocateOrExit<std::complex<float>>(static_cast<std::size_t>(count), "CNCO");
    fillTable(-1.0f);
}

void Cnco::setFrequency(int frequencyHz) {
    fillTable(frequencyHz < 0 ? 1.0f : -1.0f);
    m_step = m_count > 0 ? static_cast<int>(std::abs(static_cast<long long>(frequencyHz)) % m_count) : 0;
}

void Cnco::process(int count, const std::complex<float>* in, std::complex<float>* out) {
    // The state lives in locals for the loop: stores to the output could
    // otherwise alias the members and force a reload every sample.
    const std::complex<float>* table = m_table.get();
    int index = m_index;
    for (int n = 0; n < count; ++n) {
        const std::complex<float> x = in[n];
        const std::complex<float> lo = table[index];
        index += m_step;
        if (index >= m_count) {
            index -= m_count;
        }
        out[n] = {x.real() * lo.real() - x.imag() * lo.imag(), x.real() * lo.imag() + x.imag() * lo.real()};
    }
    m_index = index;
}

void Cnco::fillTable(float sign) {
    // The angle is rounded to single precision before the single-precision
    // sine and cosine, so every table entry is reproducible bit for bit.
    const double radiansPerStep = 2.0 * M_PI / m_count;
    for (int i = 0; i < m_count; ++i) {
        const float angle = static_cast<float>(i * radiansPerStep);
        m_table[i] = {std::cos(angle), sign * std::sin(angle)};
    }
}
