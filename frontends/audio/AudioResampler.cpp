#include "frontends/audio/AudioResampler.h"

#include <complex>

#include <liquid/liquid.h>

#include <cmath>

namespace {

constexpr float stopBandAttenuationDb = 60.0f;

} // namespace

AudioResampler::AudioResampler(double inputRateHz, double outputRateHz)
    : m_rate(outputRateHz / inputRateHz),
      m_resampler(msresamp_rrrf_create(static_cast<float>(m_rate), stopBandAttenuationDb)) {}

AudioResampler::~AudioResampler() {
    msresamp_rrrf_destroy(m_resampler);
}

int AudioResampler::maxOutput(int count) const {
    return static_cast<int>(std::ceil(1.0 + 2.0 * m_rate * count));
}

int AudioResampler::process(int count, const float* in, float* out) {
    unsigned int written = 0;
    // liquid takes its input through a non-const pointer but only reads it.
    msresamp_rrrf_execute(m_resampler, const_cast<float*>(in), static_cast<unsigned int>(count), out,
                          &written);
    return static_cast<int>(written);
}

int AudioResampler::flushInputs() const {
    // The delay is given in output samples.
    return static_cast<int>(std::ceil(msresamp_rrrf_get_delay(m_resampler) / m_rate)) + 1;
}
