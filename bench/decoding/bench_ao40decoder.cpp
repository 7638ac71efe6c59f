/*
 * Times the AO-40 decoder on a damaged frame for two formats. Encoding and bit errors are prepared
 * once outside the timed loop, so only decode is measured.
 */
#include "decoding/fec/Ao40Decoder.h"
#include "decoding/fec/Ao40Encoder.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Decoding time of one frame with 0.5 % of its bits inverted.
void decodeFrame(benchmark::State& state, const Ao40Format& format) {
    // The fixed seed gives the same data and errors in every run, which keeps timings comparable.
    std::mt19937 random(1);
    std::vector<uint8_t> data(format.dataBytes);
    for (uint8_t& byte : data) {
        byte = static_cast<uint8_t>(random());
    }
    std::vector<uint8_t> frame = Ao40Encoder(format).encode(data.data(), data.size());
    std::bernoulli_distribution error(0.005);
    for (size_t position = 0; position < 8 * frame.size(); ++position) {
        if (error(random)) {
            // Bits count from the most significant: position 10 is byte 1, mask 0x20.
            frame[position / 8] ^= static_cast<uint8_t>(0x80 >> (position % 8));
        }
    }
    Ao40Decoder decoder(format);
    for (auto _ : state) {
        Ao40Result result = decoder.decode(frame.data(), frame.size());
        // Keeps the compiler from dropping a result nobody reads.
        benchmark::DoNotOptimize(result.data.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(decodeFrame, AO40, Ao40Format::ao40)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decodeFrame, AO40Short, Ao40Format::ao40Short)->Unit(benchmark::kMicrosecond);
