#pragma once

#include <complex>
#include <cstdint>

// The real part of complex samples as signed 16-bit audio: rounded and
// clipped to -32768..32767. The imaginary part is what a receiver's audio
// output does not carry.
void quantizeAudio(long count, const std::complex<float>* in, std::int16_t* out);
