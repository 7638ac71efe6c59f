/*
 * Samples gather in the FFT's input buffer across calls of process(); a full buffer is
 * transformed, the wanted bins become dB levels and scale() maps these to colour indices. Blocks
 * do not overlap, as filling restarts at zero after each line.
 */
#include "frontends/SpectogramRadioAnalyser.h"

#include <cmath>
#include <limits>

// The plan is bound to both buffers, so they are declared, and thus allocated, before it. A real
// FFT yields kFftSize / 2 + 1 = 2050 bins.
SpectogramRadioAnalyser::SpectogramRadioAnalyser()
    : m_input(static_cast<double*>(fftw_malloc(sizeof(double) * kFftSize))),
      m_output(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (kFftSize / 2 + 1)))),
      m_plan(fftw_plan_dft_r2c_1d(kFftSize, m_input, m_output, FFTW_ESTIMATE)) {}

SpectogramRadioAnalyser::~SpectogramRadioAnalyser() {
    fftw_destroy_plan(m_plan);
    fftw_free(m_output);
    fftw_free(m_input);
}

SpectogramFeed SpectogramRadioAnalyser::process(int count, const int16_t* in, int* out) {
    SpectogramFeed feed;
    while (feed.consumed < count && !feed.lineReady) {
        m_input[m_fill++] = in[feed.consumed++];
        if (m_fill == kFftSize) {
            computeLine(out);
            m_fill = 0;
            feed.lineReady = true;
        }
    }
    return feed;
}

void SpectogramRadioAnalyser::computeLine(int* out) {
    fftw_execute(m_plan);
    for (int column = 0; column < kColumns; ++column) {
        const fftw_complex& bin = m_output[kFirstBin + column];
        m_levelsDb[column] = 20.0 * std::log10(std::hypot(bin[0], bin[1]));
    }
    scale(kColumns, m_levelsDb, out);
}

void SpectogramRadioAnalyser::scale(int count, const double* levelsDb, int* out) {
    double minDb = std::numeric_limits<double>::infinity();
    double maxDb = -minDb;
    for (int i = 0; i < count; ++i) {
        if (std::isfinite(levelsDb[i])) {
            minDb = std::fmin(minDb, levelsDb[i]);
            maxDb = std::fmax(maxDb, levelsDb[i]);
        }
    }
    // Levels from 20 to 83.875 dB give 511 / 63.875 = 8, so 40 dB gets index 160. Without finite
    // levels max stays below min and the factor is 0.
    const float factor =
        maxDb > minDb ? static_cast<float>((kSpectogramColours - 1) / (maxDb - minDb)) : 0.0f;
    for (int i = 0; i < count; ++i) {
        out[i] = std::isfinite(levelsDb[i]) ? spectogramColourIndex((levelsDb[i] - minDb) * factor) : 0;
    }
}
