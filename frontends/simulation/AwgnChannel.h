#pragma once

#include <complex>
#include <cstdint>
#include <random>

// White Gaussian noise for a complex stream, from a seeded generator so that
// a recording can be made again sample for sample.
class AwgnChannel {
public:
    explicit AwgnChannel(std::uint32_t seed);

    // Eb/N0 = A^2 * (samples per bit) / sigma^2, sigma^2 being the complex
    // noise power per sample: the tone amplitude A that gives the wanted
    // Eb/N0 against a given per-component deviation.
    static double amplitudeFor(double sigmaPerComponent, double samplesPerBit, double ebN0Db);
    // The same for the real part alone, as audio carries it: A*cos has the
    // power A^2/2 and real noise of variance sigma^2 the one-sided density
    // 2*sigma^2, so Eb/N0 = A^2 * (samples per bit) / (4 * sigma^2).
    static double realAmplitudeFor(double sigma, double samplesPerBit, double ebN0Db);

    void addNoise(long count, std::complex<float>* samples, double sigmaPerComponent);

private:
    std::mt19937 m_generator;
    std::normal_distribution<double> m_normal;
};
