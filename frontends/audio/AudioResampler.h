#pragma once

struct msresamp_rrrf_s;

// Brings real audio from one sample rate to another: half-band stages and an
// arbitrary-rate polyphase filter bank with 60 dB stop-band attenuation, so
// that nothing above the lower of the two Nyquist frequencies folds back.
class AudioResampler {
public:
    AudioResampler(double inputRateHz, double outputRateHz);
    ~AudioResampler();
    AudioResampler(const AudioResampler&) = delete;
    AudioResampler& operator=(const AudioResampler&) = delete;

    // Room the output of count inputs needs at most.
    int maxOutput(int count) const;
    // Returns the number of outputs written.
    int process(int count, const float* in, float* out);
    // Inputs of silence that push the last real input out through the
    // filters' delay.
    int flushInputs() const;

private:
    double m_rate;
    msresamp_rrrf_s* m_resampler;
};
