#pragma once

#include "frontends/SpectogramFftwUser.h"
#include "frontends/SpectogramLine.h"

#include <fftw3.h>

#include <complex>

// Turns the SDR front-end's 2500 samples/s complex baseband into waterfall
// lines. A 1024-point FFT without window gives 2.44 Hz per bin; two adjacent
// bins make one of 512 columns, negative frequencies first, so a line runs from
// -1250 Hz to +1250 Hz. The dB scale is fixed, so that signal strengths can be
// compared from line to line: with sdrScaling 1, 100 dB to 160 dB span the
// colour table.
class SpectogramSdrAnalyser {
public:
    static constexpr int kFftSize = 1024;
    static constexpr int kColumns = 512;

    SpectogramSdrAnalyser();
    ~SpectogramSdrAnalyser();
    SpectogramSdrAnalyser(const SpectogramSdrAnalyser&) = delete;
    SpectogramSdrAnalyser& operator=(const SpectogramSdrAnalyser&) = delete;

    // Forgets a partly collected block.
    void reset() { m_fill = 0; }
    void setScaling(float sdrScaling) { m_scaling = sdrScaling; }
    float scaling() const { return m_scaling; }

    // Collects samples until a block is full, then writes the line's kColumns
    // colour indices to out. Stops right after the sample that completes a line.
    SpectogramFeed process(int count, const std::complex<float>* in, int* out);

    // trunc((v - 160 + 60) * sdrScaling / 60 * 511), clamped to the colour table.
    static int colourIndex(double levelDb, float sdrScaling);

private:
    void computeLine(int* out);

    SpectogramFftwUser m_fftw;
    fftw_complex* m_input;
    fftw_complex* m_output;
    fftw_plan m_plan;
    float m_scaling = 1.0f;
    int m_fill = 0;
};
