#pragma once

#include "frontends/SpectogramFftwUser.h"
#include "frontends/SpectogramLine.h"

#include <fftw3.h>

#include <cstdint>

// Turns the sound card's 44100 samples/s audio into waterfall lines. A
// 4098-point real FFT without window gives 44100 / 4098 = 10.76 Hz per bin, so
// bins 28 to 283 span the 300 to 3050 Hz of the receiver's audio. Each line is
// spread between its own weakest and strongest bin, so the receiver's volume
// does not matter.
class SpectogramRadioAnalyser {
public:
    static constexpr int kFftSize = 4098;
    static constexpr int kFirstBin = 28;
    static constexpr int kColumns = 256;

    SpectogramRadioAnalyser();
    ~SpectogramRadioAnalyser();
    SpectogramRadioAnalyser(const SpectogramRadioAnalyser&) = delete;
    SpectogramRadioAnalyser& operator=(const SpectogramRadioAnalyser&) = delete;

    // Forgets a partly collected block.
    void reset() { m_fill = 0; }

    // Collects samples (taken as they are, without scaling) until a block is
    // full, then writes the line's kColumns colour indices to out. Stops right
    // after the sample that completes a line.
    SpectogramFeed process(int count, const int16_t* in, int* out);

    // Colour indices of levels in dB: trunc((v - min) * 511 / (max - min)),
    // the factor in single precision. Levels of -inf dB stay out of min and
    // max and take index 0, as does a line of equal levels.
    static void scale(int count, const double* levelsDb, int* out);

private:
    void computeLine(int* out);

    SpectogramFftwUser m_fftw;
    double* m_input;
    fftw_complex* m_output;
    fftw_plan m_plan;
    double m_levelsDb[kColumns];
    int m_fill = 0;
};
