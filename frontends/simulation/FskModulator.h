#pragma once

#include <complex>
#include <cstdint>
#include <vector>

struct FskModulatorSettings {
    double sampleRateHz = 250000.0;
    double offsetHz = 0.0;
    // Linear Doppler drift of the carrier, from the first sample on.
    double driftHzPerSecond = 0.0;
};

// How one burst is keyed: the tones sit at carrier -/+ deviation.
struct FskBurstShape {
    double bitRate = 1250.0;
    double deviationHz = 625.0;
    double amplitude = 1.0;
};

// Continuous-phase two-tone FSK at complex baseband: a one bit sends the
// higher tone. Phase and time run on across calls, so the bursts and gaps of
// a whole pass form one coherent recording.
class FskModulator {
public:
    explicit FskModulator(const FskModulatorSettings& settings);

    // Appends the samples of the given bits (one bit per element, 0 or 1).
    void appendBits(const FskBurstShape& shape, const std::vector<std::uint8_t>& bits,
                    std::vector<std::complex<float>>& out);
    // Appends a gap in which the transmitter is silent.
    void appendSilence(long sampleCount, std::vector<std::complex<float>>& out);

private:
    FskModulatorSettings m_settings;
    double m_phaseRad = 0.0;
    long m_sampleIndex = 0;
    // Bit boundaries are taken from a running clock so that rates that do
    // not divide the sample rate keep their long-term timing.
    double m_bitClock = 0.0;
};
