#pragma once

#include <complex>
#include <cstdint>

// Complex samples to the 8-bit unsigned interleaved I/Q of a dongle
// recording: byte = value + 127.5, rounded and clipped to 0..255, the inverse
// of the receiver's (byte - 127.5).
void quantizeIq(long count, const std::complex<float>* in, std::uint8_t* out);
