/*
 * Wraps a liquid-dsp resampler that keeps its filter state between calls, so a stream can be fed
 * in consecutive chunks.
 */
#include "frontends/sources/IqResampler.h"

#include <complex>
// After <complex>, liquid-dsp's complex type is std::complex<float>.
#include <liquid/liquid.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStopBandDb = 60.0f;

} // namespace

IqResampler::IqResampler(double inputRateHz, double outputRateHz) : m_ratio(outputRateHz / inputRateHz) {
    // At equal rates m_resampler stays null, which process() takes as the sign to copy.
    if (m_ratio != 1.0) {
        m_resampler = msresamp_crcf_create(static_cast<float>(m_ratio), kStopBandDb);
    }
}

IqResampler::~IqResampler() {
    if (m_resampler) {
        msresamp_crcf_destroy(m_resampler);
    }
}

long IqResampler::maxOutput(long count) const {
    // Twice the expected count plus two leaves room for uneven output: 16384 inputs at ratio 0.25
    // give a bound of 8194.
    return static_cast<long>(std::ceil(2.0 * m_ratio * count)) + 2;
}

long IqResampler::process(long count, const std::complex<float>* in, std::complex<float>* out) {
    if (!m_resampler) {
        std::copy(in, in + count, out);
        return count;
    }
    unsigned int produced = 0;
    // The C interface takes a non-const input pointer.
    msresamp_crcf_execute(m_resampler, const_cast<std::complex<float>*>(in), static_cast<unsigned int>(count),
                          out, &produced);
    return static_cast<long>(produced);
}
