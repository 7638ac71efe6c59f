#pragma once

#include <complex>
#include <cstdint>

// A level in counts of 16-bit audio as a sample: rounded and clipped to
// -32768..32767.
std::int16_t toAudioSample(float counts);

// The real part of complex samples as signed 16-bit audio: rounded and
// clipped to -32768..32767. The imaginary part is what a receiver's audio
// output does not carry.
void quantizeAudio(long count, const std::complex<float>* in, std::int16_t* out);
