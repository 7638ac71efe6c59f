#pragma once

#include "frontends/Avg.h"
#include "frontends/AvgDec.h"
#include "frontends/Cnco.h"

#include <array>
#include <complex>
#include <cstdint>

// The SDR front-end's signal path ahead of the demodulators: 8-bit I/Q at
// 250000 samples/s is centred (byte - 127.5), freed of the dongle's DC
// offset (a DC blocker of about 3 Hz), mixed to 0 Hz by the table
// oscillator, boxcar-filtered over 10 samples and decimated by 5 to the
// 50000 samples/s that the demodulators take. Works on chunks into storage
// it owns; nothing is allocated after construction.
class IqChain {
public:
    static constexpr int inputRateHz = 250000;
    static constexpr int maxChunkSamples = 2048;
    static constexpr int maxDecimatedSamples = maxChunkSamples / 5 + 1;

    IqChain();

    // The DC estimate follows each chunk's mean with this time constant:
    // 1 / (2 pi x 3 Hz) at 250000 samples/s. A signal on the centre frequency
    // would otherwise sit on the DC spike, which biases the discriminator.
    static constexpr float dcTimeConstantSamples = 13263.0f;

    // Refills the oscillator table, clears both decimation blocks and the DC estimate.
    void init();
    // Frequency that is moved to 0 Hz; the oscillator continues its phase.
    void setMixerFrequency(int frequencyHz) { m_mixer.setFrequency(frequencyHz); }

    // Processes up to maxChunkSamples complex samples (twice as many bytes).
    // Returns the number of 50000 samples/s outputs, left in decimated().
    int process(int sampleCount, const std::uint8_t* iq);

    const std::complex<float>* decimated() const { return m_decimated.data(); }

private:
    void followDc(int sampleCount, std::uint32_t sumI, std::uint32_t sumQ);
    void fillCentringTables();

    // byte - 127.5 - DC estimate, for I and for Q.
    std::array<float, 256> m_centredI;
    std::array<float, 256> m_centredQ;
    float m_dcI = 0.0f;
    float m_dcQ = 0.0f;
    // Samples the DC estimate has seen since init, up to its time constant.
    float m_dcSamples = 0.0f;
    Cnco m_mixer;
    Avg m_avg10;
    AvgDec m_avgDec5;
    std::array<std::complex<float>, maxChunkSamples> m_work;
    std::array<std::complex<float>, maxDecimatedSamples> m_decimated;
};
