/*
 * Synthesizes FSK samples from bits by stepping one phase from sample to sample. Phase, sample
 * index and bit clock persist between calls, so bursts of different shapes and the gaps between
 * them join on one time axis.
 */
#include "frontends/simulation/FskModulator.h"

#include <cmath>

FskModulator::FskModulator(const FskModulatorSettings& settings) : m_settings(settings) {}

void FskModulator::appendBits(const FskBurstShape& shape, const std::vector<std::uint8_t>& bits,
                              std::vector<std::complex<float>>& out) {
    const double samplesPerBit = m_settings.sampleRateHz / shape.bitRate;
    const double twoPiPerSample = 2.0 * M_PI / m_settings.sampleRateHz;
    for (const std::uint8_t bit : bits) {
        m_bitClock += samplesPerBit;
        const double toneHz = bit ? shape.deviationHz : -shape.deviationHz;
        // At 44100 samples/s and 1250 bit/s a bit takes 35.28 samples: the first bits end at
        // samples 35, 71 and 106, so they last 35, 36 and 35 and the rounding error does not add
        // up.
        while (m_sampleIndex < std::lround(m_bitClock)) {
            const double timeS = m_sampleIndex / m_settings.sampleRateHz;
            const double carrierHz = m_settings.offsetHz + m_settings.driftHzPerSecond * timeS;
            out.emplace_back(static_cast<float>(shape.amplitude * std::cos(m_phaseRad)),
                             static_cast<float>(shape.amplitude * std::sin(m_phaseRad)));
            // Wrapping to -pi..pi keeps the phase small, so precision does not fade in a long
            // recording.
            m_phaseRad = std::remainder(m_phaseRad + twoPiPerSample * (carrierHz + toneHz), 2.0 * M_PI);
            ++m_sampleIndex;
        }
    }
}

void FskModulator::appendSilence(long sampleCount, std::vector<std::complex<float>>& out) {
    out.insert(out.end(), static_cast<std::size_t>(sampleCount), std::complex<float>{});
    // Index and clock advance together; otherwise the next bit would come out longer or shorter by
    // the gap.
    m_sampleIndex += sampleCount;
    m_bitClock += static_cast<double>(sampleCount);
}
