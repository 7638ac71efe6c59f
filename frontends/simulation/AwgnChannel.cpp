/*
 * Scales a tone for a wanted Eb/N0 and adds the matching Gaussian noise.
 */
#include "frontends/simulation/AwgnChannel.h"

#include <cmath>

AwgnChannel::AwgnChannel(std::uint32_t seed) : m_generator(seed) {}

double AwgnChannel::amplitudeFor(double sigmaPerComponent, double samplesPerBit, double ebN0Db) {
    const double ebN0 = std::pow(10.0, ebN0Db / 10.0);
    // For sigma 1, 20 samples per bit and 10 dB, the ratio is 10 and the amplitude sqrt(2 * 10 /
    // 20) = 1.
    return std::sqrt(2.0 * sigmaPerComponent * sigmaPerComponent * ebN0 / samplesPerBit);
}

double AwgnChannel::realAmplitudeFor(double sigma, double samplesPerBit, double ebN0Db) {
    return amplitudeFor(std::sqrt(2.0) * sigma, samplesPerBit, ebN0Db);
}

void AwgnChannel::addNoise(long count, std::complex<float>* samples, double sigmaPerComponent) {
    for (long n = 0; n < count; ++n) {
        // Drawn in separate statements: the order of two draws inside one argument list is not
        // fixed, and the recording would not be repeatable.
        const double re = m_normal(m_generator) * sigmaPerComponent;
        const double im = m_normal(m_generator) * sigmaPerComponent;
        samples[n] += std::complex<float>(static_cast<float>(re), static_cast<float>(im));
    }
}
