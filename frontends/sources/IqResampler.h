#pragma once

#include <complex>
#include <vector>

// Changes the rate of a complex stream by any ratio with liquid-dsp's
// multi-stage resampler: half-band decimators for the powers of two, then an
// anti-aliased polyphase stage for the rest, 60 dB of stop-band attenuation.
// A ratio of 1 passes the samples through.
class IqResampler {
public:
    IqResampler(double inputRateHz, double outputRateHz);
    ~IqResampler();
    IqResampler(const IqResampler&) = delete;
    IqResampler& operator=(const IqResampler&) = delete;

    // The most outputs process() gives for `count` inputs.
    long maxOutput(long count) const;
    // Resamples `count` inputs into `out`, which holds maxOutput(count);
    // returns the number of outputs.
    long process(long count, const std::complex<float>* in, std::complex<float>* out);

private:
    double m_ratio;
    struct msresamp_crcf_s* m_resampler = nullptr;
};
