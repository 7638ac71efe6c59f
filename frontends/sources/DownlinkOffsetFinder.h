#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <vector>

// Finds where the downlink lies in an 8-bit I/Q recording at 250000
// samples/s: the averaged power spectrum is searched for the strongest pair
// of FSK tones one bit rate apart (1250, 2500, 5000 or 12500 Hz), and the
// offset is the middle between the pair's power centroids. Both tones must
// stand out of the noise floor, so a lone carrier or the dongle's DC spike is
// never taken for the signal.
class DownlinkOffsetFinder {
public:
    static constexpr double sampleRateHz = 250000.0;
    static constexpr int fftSize = 4096;

    DownlinkOffsetFinder();
    ~DownlinkOffsetFinder();
    DownlinkOffsetFinder(const DownlinkOffsetFinder&) = delete;
    DownlinkOffsetFinder& operator=(const DownlinkOffsetFinder&) = delete;

    // Adds `count` samples (2 x count bytes) to the average.
    void process(long count, const std::uint8_t* iq);
    // The offset from the recording's centre in Hz, within +/-125000; none
    // when no tone pair stands out.
    std::optional<int> offsetHz() const;

private:
    void transform();
    double bandPower(int centreBin) const;
    double centroidBin(int centreBin) const;

    std::vector<float> m_window;
    std::vector<std::complex<float>> m_in;
    std::vector<std::complex<float>> m_out;
    // Summed power per bin, 0 Hz in the middle.
    std::vector<double> m_power;
    int m_filled = 0;
    long m_spectra = 0;
    struct fftplan_s* m_plan = nullptr;
};
