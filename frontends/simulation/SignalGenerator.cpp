#include "frontends/simulation/SignalGenerator.h"

#include "frontends/simulation/AudioQuantizer.h"
#include "frontends/simulation/AwgnChannel.h"
#include "frontends/simulation/BurstBits.h"
#include "frontends/simulation/IqQuantizer.h"

#include <cmath>

SignalGenerator::SignalGenerator(const SignalGeneratorSettings& settings)
    : m_settings(settings), m_modulator(settings.carrier) {}

void SignalGenerator::addBurst(double bitRate, const std::vector<std::uint8_t>& frame) {
    // Rates and tones as the receiver's clock counts them.
    const double clockScale = 1.0 + m_settings.clockErrorPpm * 1e-6;
    FskBurstShape shape;
    shape.bitRate = bitRate / clockScale;
    shape.deviationHz = m_settings.deviationPerBitRate * shape.bitRate;
    const double samplesPerBit = m_settings.carrier.sampleRateHz / bitRate;
    const double sigma = levels().noiseSigma;
    if (!m_settings.ebN0Db) {
        shape.amplitude = levels().cleanAmplitude;
    } else if (m_settings.form == SignalForm::Audio16) {
        shape.amplitude = AwgnChannel::realAmplitudeFor(sigma, samplesPerBit, *m_settings.ebN0Db);
    } else {
        shape.amplitude = AwgnChannel::amplitudeFor(sigma, samplesPerBit, *m_settings.ebN0Db);
    }
    m_modulator.appendBits(shape, burstBits(m_settings.preambleBits, frame), m_samples);
}

void SignalGenerator::addGap(double seconds) {
    m_modulator.appendSilence(std::lround(seconds * m_settings.carrier.sampleRateHz), m_samples);
}

std::vector<std::uint8_t> SignalGenerator::toIq() {
    std::vector<std::complex<float>> noisy = noisySamples();
    // A dongle's DC offset, in counts of the 8-bit samples.
    const std::complex<float> dcOffset(static_cast<float>(m_settings.dcOffsetI),
                                       static_cast<float>(m_settings.dcOffsetQ));
    for (auto& sample : noisy) {
        sample += dcOffset;
    }
    std::vector<std::uint8_t> iq(2 * noisy.size());
    quantizeIq(static_cast<long>(noisy.size()), noisy.data(), iq.data());
    return iq;
}

std::vector<std::int16_t> SignalGenerator::toAudio() {
    const std::vector<std::complex<float>> noisy = noisySamples();
    std::vector<std::int16_t> audio(noisy.size());
    quantizeAudio(static_cast<long>(noisy.size()), noisy.data(), audio.data());
    return audio;
}

const SignalGenerator::Levels& SignalGenerator::levels() const {
    return m_settings.form == SignalForm::Audio16 ? audioLevels : iqLevels;
}

std::vector<std::complex<float>> SignalGenerator::noisySamples() const {
    std::vector<std::complex<float>> noisy = m_samples;
    if (m_settings.ebN0Db) {
        AwgnChannel(m_settings.noiseSeed)
            .addNoise(static_cast<long>(noisy.size()), noisy.data(), levels().noiseSigma);
    }
    return noisy;
}
