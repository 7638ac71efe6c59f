/*
 * Gathers blocks of any length into whole seconds of audio. The call that brings the last sample
 * of a second also resamples, mixes and demodulates that second before it takes the next sample.
 * An incomplete second waits in the buffer for more audio.
 */
#include "frontends/audio/AudioInDemodulator.h"

#include <cmath>

AudioInDemodulator::AudioInDemodulator(QObject* parent)
    : QObject(parent), m_input(inputRateHz), m_resampled(demodulatorRateHz),
      m_demodulator(demodulatorRateHz, dataRateBps, QStringLiteral("Audio 1250 BPS"), this) {
    m_mixer.init(demodulatorRateHz);
    m_mixer.setFrequency(centreHz);
    connect(&m_demodulator, &MagicDemodulator::dataReady, this, &AudioInDemodulator::dataReady);
    connect(this, &AudioInDemodulator::newSatellite, &m_demodulator, &MagicDemodulator::newSatelliteSlot);
}

// Inputs 13 and 14 give 12.53 and 13.49, so both land on 13 and input 14 stays; the last input,
// 44099, gives 42499, the last index.
int AudioInDemodulator::resampledIndex(int inputIndex) {
    const auto position =
        static_cast<float>(static_cast<double>(inputIndex) * demodulatorRateHz / inputRateHz);
    return static_cast<int>(std::lround(position));
}

void AudioInDemodulator::demodulateSlot(const AudioBlock& samples) {
    for (const std::int16_t sample : samples) {
        m_input[static_cast<std::size_t>(m_fill)] = {sample / 32768.0f, 0.0f};
        if (++m_fill == inputRateHz) {
            demodulateSecond();
            m_fill = 0;
        }
    }
}

void AudioInDemodulator::changeSettingsSlot(long) {}

// The samples gathered so far and the fill count stay, so the boundaries between seconds do not
// shift.
void AudioInDemodulator::resetDemodulatorSlot() {
    m_demodulator.reset();
}

void AudioInDemodulator::demodulateSecond() {
    for (int i = 0; i < inputRateHz; ++i) {
        m_resampled[static_cast<std::size_t>(resampledIndex(i))] = m_input[static_cast<std::size_t>(i)];
    }
    // Every resampled sample was just written: the mixer may work in place.
    m_mixer.process(demodulatorRateHz, m_resampled.data(), m_resampled.data());
    m_demodulator.process(demodulatorRateHz, m_resampled.data());
}
