/*
 * Times the SDR receiving path on one prepared buffer at three depths: the worker's whole
 * processing, the mixer and decimators alone, and a single demodulator fed with samples decimated
 * beforehand. All three take their input from dongleBuffer and report through setRealTimeCounters
 * in input samples, so their xRealTime figures can be compared directly.
 */
#include "frontends/IqChain.h"
#include "frontends/MagicDemodulator.h"
#include "frontends/SDRWorker.h"
#include "frontends/SdrSharedState.h"
#include "frontends/simulation/SignalGenerator.h"
#include "frontends/sources/IqFileSource.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// One dongle buffer (131072 samples, about 0.52 s) of a noisy 5000 bit/s
// burst 12500 Hz off centre, the way the SDR front-end receives it.
std::vector<std::uint8_t> dongleBuffer() {
    SignalGeneratorSettings settings;
    settings.carrier.offsetHz = 12500.0;
    settings.ebN0Db = 10.0;
    SignalGenerator generator(settings);
    std::mt19937 random(42);
    // 2000 bytes are 16000 bits, or 3.2 s at 5000 bit/s, so the resize below cuts the burst short
    // and signal, not padding, fills the buffer to its end.
    std::vector<std::uint8_t> frame(2000);
    for (auto& byte : frame) {
        byte = static_cast<std::uint8_t>(random());
    }
    generator.addBurst(5000.0, frame);
    std::vector<std::uint8_t> iq = generator.toIq();
    iq.resize(SDRWorker::bufferBytes);
    return iq;
}

void setRealTimeCounters(benchmark::State& state, std::int64_t samplesPerIteration) {
    state.SetItemsProcessed(state.iterations() * samplesPerIteration);
    // kIsRate divides the seconds of signal processed by the measured time, so 10 means ten times
    // faster than reception.
    state.counters["xRealTime"] = benchmark::Counter(
        static_cast<double>(state.iterations() * samplesPerIteration) / IqChain::inputRateHz,
        benchmark::Counter::kIsRate);
}

} // namespace

// Bytes to frames: centring, mixer, both decimators, four demodulators and
// the spectrogram samples, as the worker runs them for each buffer.
static void BM_WholeChain(benchmark::State& state) {
    const std::vector<std::uint8_t> buffer = dongleBuffer();
    SdrSharedState shared;
    shared.allowedToRun = true;
    // Matches the carrier offset set in dongleBuffer; change the two together.
    shared.frequencyCorrection = 12500;
    SDRWorker worker(&shared, std::make_unique<IqFileSource>(IqFileSourceSettings{}));
    for (auto _ : state) {
        worker.processBuffer(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    }
    setRealTimeCounters(state, static_cast<std::int64_t>(buffer.size() / 2));
}
BENCHMARK(BM_WholeChain);

static void BM_MixAndDecimate(benchmark::State& state) {
    const std::vector<std::uint8_t> buffer = dongleBuffer();
    IqChain chain;
    chain.setMixerFrequency(12500);
    const int samples = static_cast<int>(buffer.size() / 2);
    for (auto _ : state) {
        for (int first = 0; first < samples; first += IqChain::maxChunkSamples) {
            benchmark::DoNotOptimize(chain.process(IqChain::maxChunkSamples, buffer.data() + 2 * first));
        }
    }
    setRealTimeCounters(state, samples);
}
BENCHMARK(BM_MixAndDecimate);

// One demodulator on the 50000 samples/s stream, per rate.
static void BM_Demodulator(benchmark::State& state) {
    const std::vector<std::uint8_t> buffer = dongleBuffer();
    IqChain chain;
    chain.setMixerFrequency(12500);
    std::vector<std::complex<float>> decimated;
    for (int first = 0; first < static_cast<int>(buffer.size() / 2); first += IqChain::maxChunkSamples) {
        const int count = chain.process(IqChain::maxChunkSamples, buffer.data() + 2 * first);
        // Gathering the decimated output before the timed loop keeps mixing and decimation out of
        // the demodulator's figure.
        decimated.insert(decimated.end(), chain.decimated(), chain.decimated() + count);
    }
    MagicDemodulator demodulator(50000, static_cast<int>(state.range(0)), QStringLiteral("bench"));
    for (auto _ : state) {
        demodulator.process(static_cast<int>(decimated.size()), decimated.data());
    }
    // Decimation is by five, so 50000 samples here stand for 250000 at the input.
    setRealTimeCounters(state, static_cast<std::int64_t>(decimated.size() * 5));
}
// The burst stays at 5000 bit/s for all four rates, so the other three time the work on a signal
// of a different rate.
BENCHMARK(BM_Demodulator)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(12500);
