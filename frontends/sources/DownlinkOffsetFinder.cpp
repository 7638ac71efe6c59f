/*
 * Estimates the carrier offset of a two-tone signal from its averaged spectrum. Incoming samples
 * are windowed into a block, and each full block is transformed and its power added to a running
 * sum per bin. The offset query reads that sum without changing it, so it can be asked at any
 * point and process() can continue afterwards. The query takes its noise floor from the median
 * band, then tries each known tone spacing at each centre that fits.
 */
#include "frontends/sources/DownlinkOffsetFinder.h"

#include <complex>
// After <complex>, liquid-dsp's complex type is std::complex<float>.
#include <liquid/liquid.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 250000 / 4096 gives about 61.04 Hz per bin.
constexpr double kBinHz = DownlinkOffsetFinder::sampleRateHz / DownlinkOffsetFinder::fftSize;
// The tones lie one bit rate apart, +/- half a bit rate from the carrier.
constexpr std::array<double, 4> kToneSpacingsHz{1250.0, 2500.0, 5000.0, 12500.0};
// Each tone is measured over +/-3 bins (about +/-180 Hz), which a drifting
// or slightly off-rate tone stays within.
constexpr int kBandHalfWidth = 3;
// Both bands of the pair hold this many times the median band's power.
constexpr double kDetectionFactor = 4.0;

} // namespace

DownlinkOffsetFinder::DownlinkOffsetFinder()
    : m_window(fftSize), m_in(fftSize), m_out(fftSize), m_power(fftSize, 0.0),
      m_plan(fft_create_plan(fftSize, m_in.data(), m_out.data(), LIQUID_FFT_FORWARD, 0)) {
    for (int n = 0; n < fftSize; ++n) {
        // A Hann window keeps a strong tone from leaking into distant bins and raising the floor
        // there.
        m_window[n] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * M_PI * n / fftSize));
    }
}

DownlinkOffsetFinder::~DownlinkOffsetFinder() {
    fft_destroy_plan(m_plan);
}

void DownlinkOffsetFinder::process(long count, const std::uint8_t* iq) {
    for (long n = 0; n < count; ++n) {
        m_in[m_filled] = std::complex<float>(iq[2 * n] - 127.5f, iq[2 * n + 1] - 127.5f) * m_window[m_filled];
        // A partly filled block stays for the next call, so the caller may cut the stream
        // anywhere; samples short of a full block do not count in offsetHz().
        if (++m_filled == fftSize) {
            transform();
            m_filled = 0;
        }
    }
}

void DownlinkOffsetFinder::transform() {
    fft_execute(m_plan);
    for (int k = 0; k < fftSize; ++k) {
        // The FFT puts 0 Hz in bin 0 and negative frequencies in the upper half. The rotation
        // moves bin 0 to 2048 and bin 4095 to 2047, so bins rise with frequency.
        m_power[(k + fftSize / 2) % fftSize] += std::norm(m_out[k]);
    }
    ++m_spectra;
}

double DownlinkOffsetFinder::bandPower(int centreBin) const {
    double sum = 0.0;
    for (int k = centreBin - kBandHalfWidth; k <= centreBin + kBandHalfWidth; ++k) {
        sum += m_power[k];
    }
    return sum;
}

// Divides by the band's power, so the band must not be empty; offsetHz() calls this only after
// both bands exceeded a threshold that is at least 0.
double DownlinkOffsetFinder::centroidBin(int centreBin) const {
    double weighted = 0.0;
    for (int k = centreBin - kBandHalfWidth; k <= centreBin + kBandHalfWidth; ++k) {
        weighted += k * m_power[k];
    }
    return weighted / bandPower(centreBin);
}

std::optional<int> DownlinkOffsetFinder::offsetHz() const {
    if (m_spectra == 0) {
        return std::nullopt;
    }
    std::vector<double> bands;
    for (int k = kBandHalfWidth; k < fftSize - kBandHalfWidth; ++k) {
        bands.push_back(bandPower(k));
    }
    // Tones fill few of the bins, so the median stands for the noise. Sums grow alike in signal
    // and noise, so no division by m_spectra is needed.
    std::nth_element(bands.begin(), bands.begin() + bands.size() / 2, bands.end());
    const double threshold = kDetectionFactor * bands[bands.size() / 2];

    double bestScore = threshold;
    std::optional<int> best;
    for (const double spacingHz : kToneSpacingsHz) {
        // For 5000 Hz, 2500 / 61.04 rounds to 41 bins on either side of the centre.
        const int halfSpacing = static_cast<int>(std::lround(spacingHz / 2.0 / kBinHz));
        for (int centre = halfSpacing + kBandHalfWidth; centre < fftSize - halfSpacing - kBandHalfWidth;
             ++centre) {
            // The weaker tone decides, so one strong peak alone cannot win.
            const double score = std::min(bandPower(centre - halfSpacing), bandPower(centre + halfSpacing));
            if (score > bestScore) {
                bestScore = score;
                const double middleBin =
                    (centroidBin(centre - halfSpacing) + centroidBin(centre + halfSpacing)) / 2.0;
                // Bin 2048 is 0 Hz: a middle at bin 2130 gives 82 x 61.04, or 5005 Hz.
                best = static_cast<int>(std::lround((middleBin - fftSize / 2) * kBinHz));
            }
        }
    }
    return best;
}
