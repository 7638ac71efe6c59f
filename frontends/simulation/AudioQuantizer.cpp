/*
 * Turns float levels into 16-bit audio samples.
 */
#include "frontends/simulation/AudioQuantizer.h"

#include <algorithm>
#include <cmath>

std::int16_t toAudioSample(float counts) {
    const long level = std::lround(counts);
    // Clipped while still a long: 40000 becomes 32767 instead of wrapping to a negative sample.
    return static_cast<std::int16_t>(std::clamp(level, -32768L, 32767L));
}

void quantizeAudio(long count, const std::complex<float>* in, std::int16_t* out) {
    for (long n = 0; n < count; ++n) {
        out[n] = toAudioSample(in[n].real());
    }
}
