#pragma once

#include "frontends/simulation/FskModulator.h"

#include <complex>
#include <cstdint>
#include <optional>
#include <vector>

struct SignalGeneratorSettings {
    FskModulatorSettings carrier;
    // Deviation as a share of the bit rate; 0.5 puts the tones one bit rate apart.
    double deviationPerBitRate = 0.5;
    int preambleBits = 64;
    // White Gaussian noise at this Eb/N0, measured at each burst's own bit
    // rate; none when unset.
    std::optional<double> ebN0Db;
    std::uint32_t noiseSeed = 1;
    // The receiver's sample clock runs this much fast (a dongle's crystal):
    // every burst takes that much more samples, its tones that much less Hz.
    double clockErrorPpm = 0.0;
    // A dongle's DC offset, in counts of the 8-bit samples, added before
    // quantizing.
    double dcOffsetI = 0.0;
    double dcOffsetQ = 0.0;
};

// Builds what a pass puts on the air as an 8-bit I/Q recording: bursts of
// preamble, sync word and frame, keyed as two-tone FSK, with silent gaps,
// offset, drift and noise. The noise floor is fixed and each burst's
// amplitude is chosen for its Eb/N0, the way a receiver with fixed gain sees
// a satellite at a given distance.
class SignalGenerator {
public:
    // Per-component noise deviation in the recording's units: about a fifth
    // of the 8-bit range, so that peaks rarely clip.
    static constexpr double noiseSigma = 25.0;
    // Tone amplitude of a noise-free recording.
    static constexpr double cleanAmplitude = 100.0;

    explicit SignalGenerator(const SignalGeneratorSettings& settings);

    void addBurst(double bitRate, const std::vector<std::uint8_t>& frame);
    void addGap(double seconds);

    // Adds the noise and quantizes to unsigned 8-bit interleaved I/Q.
    std::vector<std::uint8_t> toIq();

private:
    SignalGeneratorSettings m_settings;
    FskModulator m_modulator;
    std::vector<std::complex<float>> m_samples;
};
