#include "frontends/simulation/AudioQuantizer.h"

#include <algorithm>
#include <cmath>

void quantizeAudio(long count, const std::complex<float>* in, std::int16_t* out) {
    for (long n = 0; n < count; ++n) {
        const long level = std::lround(in[n].real());
        out[n] = static_cast<std::int16_t>(std::clamp(level, -32768L, 32767L));
    }
}
