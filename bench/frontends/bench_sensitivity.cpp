#include "decoding/PacketDecoder.h"
#include "frontends/SdrPlayback.h"
#include "frontends/simulation/PassSimulation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

// The station's receiving performance: generated bursts at a given Eb/N0 run
// through the SDR chain into the packet decoder, and the share that comes out
// as a packet is counted. Arguments: Eb/N0 in dB, and 0 for the 1250 bit/s
// sync packet alone or 1 for a sync packet followed by an RA256 frame at
// 5000 bit/s. Figures, not timings: run with --benchmark_filter=Sensitivity.

namespace {

constexpr int burstsPerPoint = 50;
constexpr int ra256Mode = 4;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_sensitivity";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// A HAM repeater packet (type 8) with a plausible time stamp; the burst
// number varies its signature so that no packet repeats the one before.
std::vector<std::uint8_t> packetFor(int burst) {
    std::mt19937 random(static_cast<std::uint32_t>(burst));
    std::vector<std::uint8_t> packet(256);
    for (auto& byte : packet) {
        byte = static_cast<std::uint8_t>(random());
    }
    packet[0] = 8;
    packet[1] = 0xE8;
    packet[2] = 0x03;
    packet[3] = 0;
    packet[4] = 0;
    return packet;
}

struct BurstCounts {
    int syncPackets = 0;
    int framePackets = 0;
};

BurstCounts receive(const std::vector<std::uint8_t>& iq, PacketDecoder& decoder) {
    BurstCounts counts;
    // Counting ends with the burst.
    QObject burstScope;
    QObject::connect(&decoder, &PacketDecoder::newPacket, &burstScope,
                     [&counts](const QString&, const QString& source, const QString& type) {
                         if (type == QLatin1String("TX Sync")) {
                             ++counts.syncPackets;
                         } else if (source == QLatin1String("SDR 5000 BPS")) {
                             ++counts.framePackets;
                         }
                     });
    SdrPlaybackSettings settings;
    settings.offsetHz = 12500;
    SdrPlayback playback(decoder, settings);
    playback.play(iq.data(), static_cast<std::uint32_t>(iq.size()));
    return counts;
}

} // namespace

static void BM_Sensitivity(benchmark::State& state) {
    application();
    const double ebN0Db = static_cast<double>(state.range(0));
    const bool withFrame = state.range(1) == 1;
    QTemporaryDir dir;
    PacketDecoder decoder(dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                          dir.path() + QLatin1Char('/'), nullptr);
    BurstCounts total;
    for (auto _ : state) {
        for (int burst = 0; burst < burstsPerPoint; ++burst) {
            PassSettings pass;
            pass.rateBps = 5000;
            pass.mode = ra256Mode;
            pass.signal.carrier.offsetHz = 12500.0;
            pass.signal.ebN0Db = ebN0Db;
            pass.signal.noiseSeed = static_cast<std::uint32_t>(1000 * ebN0Db + burst);
            pass.signal.preambleBits = 16;
            std::vector<std::vector<std::uint8_t>> packets;
            if (withFrame) {
                packets.push_back(packetFor(burst));
            }
            const BurstCounts counts = receive(simulatePass(pass, packets), decoder);
            total.syncPackets += counts.syncPackets > 0 ? 1 : 0;
            total.framePackets += counts.framePackets > 0 ? 1 : 0;
        }
    }
    state.counters["bursts"] = burstsPerPoint;
    state.counters["syncShare"] = static_cast<double>(total.syncPackets) / burstsPerPoint;
    if (withFrame) {
        state.counters["ra256Share"] = static_cast<double>(total.framePackets) / burstsPerPoint;
    }
}
BENCHMARK(BM_Sensitivity)
    ->ArgsProduct({{6, 8, 10, 12, 14, 16}, {0, 1}})
    ->ArgNames({"EbN0dB", "withRA256"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
