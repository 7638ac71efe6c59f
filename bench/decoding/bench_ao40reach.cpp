/*
 * Measures how many randomly damaged frames each error-correcting code restores. A Code bundles a
 * data length with an encoding and a checking function, so measureReach runs the same loop for
 * RA256 and both AO-40 formats: draw random data, encode it, invert bits, decode and compare. The
 * result is in the counters, and the reported time also covers data generation and encoding.
 */
#include "decoding/fec/Ao40Decoder.h"
#include "decoding/fec/Ao40Encoder.h"
#include "racoder/RaFrameDecoder.h"
#include "racoder/RaFrameEncoder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <vector>

// Error-correcting reach: the share of frames decoded to exactly the data
// sent when every frame bit is inverted independently with the given
// probability. Each case decodes a fixed, seeded set of frames once; the
// "success" counter is the figure.

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int FRAMES = 500;

struct Code {
    size_t dataBytes;
    std::function<Bytes(const Bytes&)> encode;
    std::function<bool(const Bytes& frame, const Bytes& data)> decodesTo;
};

void measureReach(benchmark::State& state, const Code& code) {
    const double bitErrorRate = static_cast<double>(state.range(0)) / 1000.0;
    // Seeding with the rate argument makes each case repeatable. Data and bit errors come from
    // this one generator, so changing the order or number of draws changes every later frame.
    std::mt19937 random(static_cast<unsigned>(state.range(0)));
    std::bernoulli_distribution error(bitErrorRate);
    int decoded = 0;
    for (auto _ : state) {
        for (int frameNumber = 0; frameNumber < FRAMES; ++frameNumber) {
            Bytes data(code.dataBytes);
            for (uint8_t& byte : data) {
                byte = static_cast<uint8_t>(random());
            }
            Bytes frame = code.encode(data);
            for (size_t position = 0; position < 8 * frame.size(); ++position) {
                if (error(random)) {
                    // Bits count from the most significant: position 10 is byte 1, mask 0x80 >> 2
                    // = 0x20.
                    frame[position / 8] ^= static_cast<uint8_t>(0x80 >> (position % 8));
                }
            }
            decoded += code.decodesTo(frame, data) ? 1 : 0;
        }
    }
    state.counters["bit_errors_%"] = 100.0 * bitErrorRate;
    // Divides by the frames of a single pass, so the share is right only with the one iteration
    // applyErrorRates sets; two passes could give 2.0.
    state.counters["success"] = static_cast<double>(decoded) / FRAMES;
}

Code ao40Code(const Ao40Format& format) {
    // std::function needs copyable callables, so the lambda holds a shared pointer, which also
    // keeps the coder alive after this function returns.
    auto encoder = std::make_shared<Ao40Encoder>(format);
    auto decoder = std::make_shared<Ao40Decoder>(format);
    return {format.dataBytes,
            [encoder](const Bytes& data) { return encoder->encode(data.data(), data.size()); },
            [decoder](const Bytes& frame, const Bytes& data) {
                const Ao40Result result = decoder->decode(frame.data(), frame.size());
                // Comparing the data as well counts a frame decoded to wrong bytes as a loss.
                return !result.failed && result.data == data;
            }};
}

Code ra256Code() {
    auto encoder = std::make_shared<RaFrameEncoder>();
    auto decoder = std::make_shared<RaFrameDecoder>();
    return {256, [encoder](const Bytes& data) { return encoder->encode(data.data(), data.size()); },
            [decoder](const Bytes& frame, const Bytes& data) {
                const RaFrameResult result = decoder->decode(frame.data(), frame.size());
                return !result.failed && result.data == data;
            }};
}

void applyErrorRates(benchmark::internal::Benchmark* benchmark) {
    // Bit error rates in tenths of a percent: 0.5 %, 1 %, 2 % and 4 %.
    for (int perMille : {5, 10, 20, 40, 60, 80}) {
        benchmark->Arg(perMille);
    }
    benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(measureReach, RA256, ra256Code())->Apply(applyErrorRates);
BENCHMARK_CAPTURE(measureReach, AO40, ao40Code(Ao40Format::ao40))->Apply(applyErrorRates);
BENCHMARK_CAPTURE(measureReach, AO40Short, ao40Code(Ao40Format::ao40Short))->Apply(applyErrorRates);
