#include "frontends/simulation/IqQuantizer.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t toByte(float value) {
    // Halves round away from zero: a value of 0 gives 127.5 and becomes 128.
    const long level = std::lround(value + 127.5f);
    return static_cast<std::uint8_t>(std::clamp(level, 0L, 255L));
}

} // namespace

void quantizeIq(long count, const std::complex<float>* in, std::uint8_t* out) {
    for (long n = 0; n < count; ++n) {
        out[2 * n] = toByte(in[n].real());
        out[2 * n + 1] = toByte(in[n].imag());
    }
}
