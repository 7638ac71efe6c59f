/*
 * Times the two waterfall analysers, one on complex float samples and one on real 16-bit samples.
 * The seeded noise is made before the timed loop, and each iteration passes exactly one FFT length
 * to the same analyser, so items per second are samples per second.
 */
#include "frontends/SpectogramRadioAnalyser.h"
#include "frontends/SpectogramSdrAnalyser.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

// One waterfall line each: a block of noise through the FFT, the logarithms and the colour scaling.

static void BM_SdrLine(benchmark::State& state) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 1000.0f);
    std::vector<std::complex<float>> samples(SpectogramSdrAnalyser::kFftSize);
    for (auto& sample : samples) {
        sample = {noise(random), noise(random)};
    }
    SpectogramSdrAnalyser analyser;
    int line[SpectogramSdrAnalyser::kColumns];
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyser.process(SpectogramSdrAnalyser::kFftSize, samples.data(), line));
        // DoNotOptimize covers only the return value; this makes the compiler treat the colours
        // written to line, which nothing reads, as used.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SpectogramSdrAnalyser::kFftSize);
}
BENCHMARK(BM_SdrLine);

static void BM_RadioLine(benchmark::State& state) {
    std::mt19937 random(7);
    // The range fits int16_t, so the narrowing cast below keeps each value unchanged.
    std::uniform_int_distribution<int> noise(-8000, 8000);
    std::vector<int16_t> samples(SpectogramRadioAnalyser::kFftSize);
    for (auto& sample : samples) {
        sample = static_cast<int16_t>(noise(random));
    }
    SpectogramRadioAnalyser analyser;
    int line[SpectogramRadioAnalyser::kColumns];
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyser.process(SpectogramRadioAnalyser::kFftSize, samples.data(), line));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SpectogramRadioAnalyser::kFftSize);
}
BENCHMARK(BM_RadioLine);
