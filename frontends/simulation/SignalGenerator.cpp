/*
 * Builds a recording in two stages: bursts and gaps append complex samples to one shared buffer,
 * then a take-out call adds noise, quantizes and empties that buffer. Noise is added only at that
 * second stage, so gaps carry the same noise floor as bursts. The modulator and the noise source
 * live as long as the generator, which lets a recording be taken in several pieces.
 */
#include "frontends/simulation/SignalGenerator.h"

#include "frontends/simulation/AudioQuantizer.h"
#include "frontends/simulation/BurstBits.h"
#include "frontends/simulation/IqQuantizer.h"

#include <cmath>

SignalGenerator::SignalGenerator(const SignalGeneratorSettings& settings)
    : m_settings(settings), m_modulator(settings.carrier), m_noise(settings.noiseSeed) {}

void SignalGenerator::addBurst(double bitRate, const std::vector<std::uint8_t>& frame) {
    // Rates and tones as the receiver's clock counts them.
    const double clockScale = 1.0 + m_settings.clockErrorPpm * 1e-6;
    FskBurstShape shape;
    // A fast clock sees a slower burst: at +100 ppm, 5000 bit/s becomes about 4999.5, so each bit
    // spans slightly more samples. The deviation is derived from the scaled rate and shrinks with
    // it.
    shape.bitRate = bitRate / clockScale;
    shape.deviationHz = m_settings.deviationPerBitRate * shape.bitRate;
    const double samplesPerBit = m_settings.carrier.sampleRateHz / bitRate;
    const double sigma = levels().noiseSigma;
    if (!m_settings.ebN0Db) {
        shape.amplitude = levels().cleanAmplitude;
    } else if (m_settings.form == SignalForm::Audio16) {
        // The noise is fixed, so the amplitude sets the Eb/N0. Audio keeps only the real part and
        // needs its own formula.
        shape.amplitude = AwgnChannel::realAmplitudeFor(sigma, samplesPerBit, *m_settings.ebN0Db);
    } else {
        shape.amplitude = AwgnChannel::amplitudeFor(sigma, samplesPerBit, *m_settings.ebN0Db);
    }
    m_modulator.appendBits(shape, burstBits(m_settings.preambleBits, frame), m_samples);
}

void SignalGenerator::addGap(double seconds) {
    m_modulator.appendSilence(std::lround(seconds * m_settings.carrier.sampleRateHz), m_samples);
}

void SignalGenerator::flushTo(const IqSink& sink) {
    addNoise();
    // A dongle's DC offset, in counts of the 8-bit samples.
    const std::complex<float> dcOffset(static_cast<float>(m_settings.dcOffsetI),
                                       static_cast<float>(m_settings.dcOffsetQ));
    for (auto& sample : m_samples) {
        sample += dcOffset;
    }
    m_quantized.resize(2 * m_samples.size());
    quantizeIq(static_cast<long>(m_samples.size()), m_samples.data(), m_quantized.data());
    // Without this the next piece would repeat these samples and add noise to them again.
    m_samples.clear();
    sink(m_quantized.data(), m_quantized.size());
}

std::vector<std::uint8_t> SignalGenerator::toIq() {
    std::vector<std::uint8_t> iq;
    // The sink gets a pointer into m_quantized, which the next flush overwrites, so the bytes are
    // copied out here.
    flushTo(
        [&iq](const std::uint8_t* piece, std::size_t lengthBytes) { iq.assign(piece, piece + lengthBytes); });
    return iq;
}

std::vector<std::int16_t> SignalGenerator::toAudio() {
    addNoise();
    std::vector<std::int16_t> audio(m_samples.size());
    quantizeAudio(static_cast<long>(m_samples.size()), m_samples.data(), audio.data());
    m_samples.clear();
    return audio;
}

const SignalGenerator::Levels& SignalGenerator::levels() const {
    return m_settings.form == SignalForm::Audio16 ? audioLevels : iqLevels;
}

void SignalGenerator::addNoise() {
    if (m_settings.ebN0Db) {
        m_noise.addNoise(static_cast<long>(m_samples.size()), m_samples.data(), levels().noiseSigma);
    }
}
