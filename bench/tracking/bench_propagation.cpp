#include "tracking/PassTracker.h"
#include "tracking/Sgp4.h"
#include "tracking/TwoLineElements.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// ISS: a low orbit with drag.
const char* kNearEarth1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
const char* kNearEarth2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";
// A Molniya orbit: deep space with the half-day resonance.
const char* kDeepSpace1 = "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813";
const char* kDeepSpace2 = "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656";
// A geosynchronous orbit: deep space with the one-day resonance.
const char* kSynchronous1 = "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190";
const char* kSynchronous2 = "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891";

// Propagations one minute apart through a day, over and over.
void propagate(benchmark::State& state, const char* line1, const char* line2) {
    Sgp4 model;
    model.init(TwoLineElements::parse(line1, line2), GravityModel::tracking());
    Sgp4State out{};
    double t = 0.0;
    for (auto _ : state) {
        model.propagate(t, out);
        benchmark::DoNotOptimize(out);
        t = t < 1440.0 ? t + 1.0 : 0.0;
    }
    state.SetItemsProcessed(state.iterations());
}

void nearEarth(benchmark::State& state) {
    propagate(state, kNearEarth1, kNearEarth2);
}
void deepSpaceHalfDay(benchmark::State& state) {
    propagate(state, kDeepSpace1, kDeepSpace2);
}
void deepSpaceOneDay(benchmark::State& state) {
    propagate(state, kSynchronous1, kSynchronous2);
}

// One tracking tick for the ISS seen from the default station: position,
// Doppler, and the AOS and LOS searches, at times spread over a day.
void trackingTick(benchmark::State& state) {
    PassTracker tracker;
    tracker.propagator().setElements(TwoLineElements::parse(kNearEarth1, kNearEarth2));
    tracker.check(0);
    const int64_t epochMs = 1579943888000;
    int64_t offsetMs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker.track(epochMs + offsetMs, 437345000.0));
        offsetMs = (offsetMs + 97000) % 86400000;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(nearEarth);
BENCHMARK(deepSpaceHalfDay);
BENCHMARK(deepSpaceOneDay);
BENCHMARK(trackingTick);
