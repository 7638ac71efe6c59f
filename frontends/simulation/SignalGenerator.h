#pragma once

#include "frontends/simulation/AwgnChannel.h"
#include "frontends/simulation/FskModulator.h"

#include <complex>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The recording a generator makes.
enum class SignalForm {
    // 8-bit unsigned interleaved I/Q, as a dongle records the downlink.
    Iq8,
    // The real part as signed 16-bit samples, as a receiver's audio output
    // carries the downlink.
    Audio16,
};

struct SignalGeneratorSettings {
    SignalForm form = SignalForm::Iq8;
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

// Builds what a pass puts on the air as a recording: bursts of preamble,
// sync word and frame, keyed as two-tone FSK, with silent gaps, offset,
// drift and noise. The noise floor is fixed and each burst's amplitude is
// chosen for its Eb/N0, the way a receiver with fixed gain sees a satellite
// at a given distance. An I/Q recording can be taken piece by piece, so that
// a long pass never needs to be held whole.
class SignalGenerator {
public:
    // Receives a piece of an I/Q recording (an even number of bytes, I then Q).
    using IqSink = std::function<void(const std::uint8_t* iq, std::size_t lengthBytes)>;

    // Noise deviation (per component) and noise-free tone amplitude in the
    // recording's units.
    struct Levels {
        double noiseSigma;
        double cleanAmplitude;
    };
    // I/Q: noise about a fifth of the 8-bit range, so that peaks rarely clip.
    static constexpr Levels iqLevels{25.0, 100.0};
    // Audio: noise 24 dB below full scale, a clean tone at half scale.
    static constexpr Levels audioLevels{2000.0, 16384.0};

    explicit SignalGenerator(const SignalGeneratorSettings& settings);

    void addBurst(double bitRate, const std::vector<std::uint8_t>& frame);
    void addGap(double seconds);

    // Adds the noise to what was built since the last call, quantizes it to
    // unsigned 8-bit interleaved I/Q and hands it to the sink.
    void flushTo(const IqSink& sink);
    // The same as one piece in memory.
    std::vector<std::uint8_t> toIq();
    // Adds the noise and quantizes the real part to signed 16-bit audio.
    std::vector<std::int16_t> toAudio();

private:
    const Levels& levels() const;
    // Adds the noise to the samples built since the last piece was taken.
    void addNoise();

    SignalGeneratorSettings m_settings;
    FskModulator m_modulator;
    // One noise sequence over the whole recording, however it is cut.
    AwgnChannel m_noise;
    std::vector<std::complex<float>> m_samples;
    std::vector<std::uint8_t> m_quantized;
};
