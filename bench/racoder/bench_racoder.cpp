#include "racoder/RaFrameDecoder.h"
#include "racoder/RaFrameEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Decoding time of one frame (20 passes) for each downlink RA mode; the
// argument is the number of data bytes.
void decodeFrame(benchmark::State& state) {
    const size_t dataBytes = static_cast<size_t>(state.range(0));
    std::mt19937 random(1);
    std::vector<uint8_t> data(dataBytes);
    for (uint8_t& byte : data) {
        byte = static_cast<uint8_t>(random());
    }
    RaFrameEncoder encoder;
    std::vector<uint8_t> frame = encoder.encode(data.data(), data.size());
    // A few bit errors, as a received frame has them.
    for (int i = 0; i < 8; ++i) {
        frame[random() % frame.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    RaFrameDecoder decoder;
    for (auto _ : state) {
        RaFrameResult result = decoder.decode(frame.data(), frame.size());
        benchmark::DoNotOptimize(result.data.data());
    }
}

} // namespace

BENCHMARK(decodeFrame)
    ->Name("RaFrameDecoder/dataBytes")
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMicrosecond);
