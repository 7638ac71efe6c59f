/*
 * Complex samples fill a block across calls of process(), and a full one is transformed in
 * computeLine(). Each column adds the magnitudes of two neighbouring bins before taking the dB
 * level, which colourIndex() maps without regard to the rest of the line.
 */
#include "frontends/SpectogramSdrAnalyser.h"

#include <cmath>

SpectogramSdrAnalyser::SpectogramSdrAnalyser()
    : m_input(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kFftSize))),
      m_output(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kFftSize))),
      m_plan(fftw_plan_dft_1d(kFftSize, m_input, m_output, FFTW_FORWARD, FFTW_ESTIMATE)) {}

SpectogramSdrAnalyser::~SpectogramSdrAnalyser() {
    fftw_destroy_plan(m_plan);
    fftw_free(m_output);
    fftw_free(m_input);
}

SpectogramFeed SpectogramSdrAnalyser::process(int count, const std::complex<float>* in, int* out) {
    SpectogramFeed feed;
    while (feed.consumed < count && !feed.lineReady) {
        const std::complex<float>& sample = in[feed.consumed++];
        m_input[m_fill][0] = sample.real();
        m_input[m_fill][1] = sample.imag();
        if (++m_fill == kFftSize) {
            computeLine(out);
            m_fill = 0;
            feed.lineReady = true;
        }
    }
    return feed;
}

void SpectogramSdrAnalyser::computeLine(int* out) {
    fftw_execute(m_plan);
    for (int column = 0; column < kColumns; ++column) {
        // Bins 512 to 1023 hold the negative frequencies; they fill the left half.
        const int pair = (column + kColumns / 2) % kColumns;
        // Column 0 takes pair 256, bins 512 and 513, at the -1250 Hz end; column 256 takes pair 0,
        // which starts at 0 Hz.
        const fftw_complex& even = m_output[2 * pair];
        const fftw_complex& odd = m_output[2 * pair + 1];
        const double levelDb = 20.0 * std::log10(std::hypot(even[0], even[1]) + std::hypot(odd[0], odd[1]));
        out[column] = colourIndex(levelDb, m_scaling);
    }
}

int SpectogramSdrAnalyser::colourIndex(double levelDb, float sdrScaling) {
    // With scaling 1, 130 dB gives 30 / 60 * 511 = 255.5, index 255; with scaling 2 it already
    // reaches 511. 100 dB stays at index 0 for either.
    return spectogramColourIndex((levelDb - 160.0 + 60.0) * sdrScaling / 60.0 * (kSpectogramColours - 1));
}
