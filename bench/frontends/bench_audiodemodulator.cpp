#include "frontends/audio/AudioInDemodulator.h"
#include "frontends/audio/AudioResampler.h"
#include "frontends/simulation/PassSimulation.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One second of a receiver's audio carrying a noisy sync packet, delivered
// in tenths of a second as a sound card hands it over.
std::vector<AudioBlock> secondOfAudio() {
    PassSettings pass;
    pass.rateBps = 1250;
    pass.signal.ebN0Db = 12.0;
    pass.gapSeconds = 0.2;
    std::vector<std::int16_t> audio = simulateAudioPass(pass, {});
    audio.resize(AudioInDemodulator::inputRateHz, 0);
    std::vector<AudioBlock> deliveries;
    for (std::size_t first = 0; first < audio.size(); first += 4410) {
        deliveries.emplace_back(audio.begin() + static_cast<long>(first),
                                audio.begin() + static_cast<long>(first + 4410));
    }
    return deliveries;
}

// The sound card's demodulator: collecting, resampling to 42500 samples/s,
// mixing and demodulating one second.
void BM_AudioInDemodulatorSecond(benchmark::State& state) {
    const std::vector<AudioBlock> deliveries = secondOfAudio();
    AudioInDemodulator demodulator;
    for (auto _ : state) {
        for (const AudioBlock& block : deliveries) {
            demodulator.demodulateSlot(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * AudioInDemodulator::inputRateHz);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioInDemodulatorSecond)->Unit(benchmark::kMillisecond);

// Bringing a second of 48000 Hz audio to 44100 Hz, as tidewatch-decode --wav does.
void BM_AudioResampler48000To44100(benchmark::State& state) {
    std::vector<float> in(48000, 0.25f);
    AudioResampler resampler(48000.0, 44100.0);
    std::vector<float> out(static_cast<std::size_t>(resampler.maxOutput(4800)));
    for (auto _ : state) {
        for (std::size_t first = 0; first < in.size(); first += 4800) {
            benchmark::DoNotOptimize(resampler.process(4800, in.data() + first, out.data()));
        }
    }
    state.SetItemsProcessed(state.iterations() * 48000);
}
BENCHMARK(BM_AudioResampler48000To44100)->Unit(benchmark::kMillisecond);

} // namespace
