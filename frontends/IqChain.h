#pragma once

#include "frontends/Avg.h"
#include "frontends/AvgDec.h"
#include "frontends/Cnco.h"

#include <array>
#include <complex>
#include <cstdint>

// The SDR front-end's signal path ahead of the demodulators: 8-bit I/Q at
// 250000 samples/s is centred (byte - 127.5), mixed to 0 Hz by the table
// oscillator, boxcar-filtered over 10 samples and decimated by 5 to the
// 50000 samples/s that the demodulators take. Works on chunks into storage
// it owns; nothing is allocated after construction.
class IqChain {
public:
    static constexpr int inputRateHz = 250000;
    static constexpr int maxChunkSamples = 2048;
    static constexpr int maxDecimatedSamples = maxChunkSamples / 5 + 1;

    IqChain();

    // Refills the oscillator table and clears both decimation blocks.
    void init();
    // Frequency that is moved to 0 Hz; the oscillator continues its phase.
    void setMixerFrequency(int frequencyHz) { m_mixer.setFrequency(frequencyHz); }

    // Processes up to maxChunkSamples complex samples (twice as many bytes).
    // Returns the number of 50000 samples/s outputs, left in decimated().
    int process(int sampleCount, const std::uint8_t* iq);

    const std::complex<float>* decimated() const { return m_decimated.data(); }

private:
    std::array<float, 256> m_centred;
    Cnco m_mixer;
    Avg m_avg10;
    AvgDec m_avgDec5;
    std::array<std::complex<float>, maxChunkSamples> m_work;
    std::array<std::complex<float>, maxDecimatedSamples> m_decimated;
};
