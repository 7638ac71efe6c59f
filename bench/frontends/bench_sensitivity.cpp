#include "decoding/PacketDecoder.h"
#include "frontends/SdrPlayback.h"
#include "frontends/simulation/PassSimulation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <random>

// The station's receiving performance: generated bursts at a given Eb/N0 run
// through the SDR chain into the packet decoder, and the share that comes out
// as a packet is counted, from 5 to 14 dB. Arguments: the condition (0
// nominal, 12500 Hz off centre; 1 and 2 a receiver clock 60 ppm slow and
// fast; 3 the signal on the DC spike, at 0 Hz with a DC offset of (4, -3)
// counts), and 0 for the 1250 bit/s sync packet alone or 1 for a sync packet
// followed by a KELP-1 RA256 frame at 5000 bit/s. Counters: the share at each
// Eb/N0 and the Eb/N0 at which 90 % decode, interpolated, per channel bit
// (ebN0At90) and per information bit (ebN0At90Info: the 522 bytes sent for
// 256 bytes of packet, +3.09 dB). Figures, not timings: run with
// --benchmark_filter=Sensitivity.

namespace {

constexpr int burstsPerPoint = 50;
constexpr int ra256Mode = 4;
constexpr int firstEbN0Db = 5;
constexpr int lastEbN0Db = 14;
constexpr double goalShare = 0.9;

struct Condition {
    const char* name;
    double offsetHz;
    double clockErrorPpm;
    double dcOffsetI;
    double dcOffsetQ;
};
constexpr Condition conditions[] = {{"nominal", 12500.0, 0.0, 0.0, 0.0},
                                    {"-60 ppm", 12500.0, -60.0, 0.0, 0.0},
                                    {"+60 ppm", 12500.0, 60.0, 0.0, 0.0},
                                    {"DC spike", 0.0, 0.0, 4.0, -3.0}};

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

BurstCounts receive(const std::vector<std::uint8_t>& iq, PacketDecoder& decoder, int offsetHz) {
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
    settings.offsetHz = offsetHz;
    SdrPlayback playback(decoder, settings);
    playback.play(iq.data(), static_cast<std::uint32_t>(iq.size()));
    return counts;
}

// The share of bursts at this Eb/N0 that gave the packet looked for.
double shareDecoded(const Condition& condition, bool withFrame, int ebN0Db, PacketDecoder& decoder) {
    int decoded = 0;
    for (int burst = 0; burst < burstsPerPoint; ++burst) {
        PassSettings pass;
        pass.rateBps = 5000;
        pass.mode = ra256Mode;
        pass.signal.carrier.offsetHz = condition.offsetHz;
        pass.signal.clockErrorPpm = condition.clockErrorPpm;
        pass.signal.dcOffsetI = condition.dcOffsetI;
        pass.signal.dcOffsetQ = condition.dcOffsetQ;
        pass.signal.ebN0Db = ebN0Db;
        pass.signal.noiseSeed = static_cast<std::uint32_t>(1000 * ebN0Db + burst);
        pass.signal.preambleBits = 16;
        std::vector<std::vector<std::uint8_t>> packets;
        if (withFrame) {
            packets.push_back(packetFor(burst));
        }
        const BurstCounts counts =
            receive(simulatePass(pass, packets), decoder, static_cast<int>(condition.offsetHz));
        decoded += (withFrame ? counts.framePackets : counts.syncPackets) > 0 ? 1 : 0;
    }
    return static_cast<double>(decoded) / burstsPerPoint;
}

} // namespace

static void BM_Sensitivity(benchmark::State& state) {
    application();
    const Condition& condition = conditions[state.range(0)];
    const bool withFrame = state.range(1) == 1;
    QTemporaryDir dir;
    PacketDecoder decoder(dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                          dir.path() + QLatin1Char('/'), nullptr);
    // Linear between the last point below the goal and the first at or above it.
    double ebN0At90 = std::numeric_limits<double>::quiet_NaN();
    for (auto _ : state) {
        double previousShare = 0.0;
        for (int ebN0Db = firstEbN0Db; ebN0Db <= lastEbN0Db; ++ebN0Db) {
            const double share = shareDecoded(condition, withFrame, ebN0Db, decoder);
            state.counters[QStringLiteral("%1dB").arg(ebN0Db, 2, 10, QLatin1Char('0')).toStdString()] = share;
            if (std::isnan(ebN0At90) && share >= goalShare) {
                ebN0At90 =
                    ebN0Db == firstEbN0Db ? ebN0Db : ebN0Db - (share - goalShare) / (share - previousShare);
            }
            previousShare = share;
        }
    }
    state.SetLabel(condition.name);
    state.counters["ebN0At90"] = ebN0At90;
    if (withFrame) {
        state.counters["ebN0At90Info"] = ebN0At90 + 10.0 * std::log10(522.0 / 256.0);
    }
}
BENCHMARK(BM_Sensitivity)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"condition", "withRA256"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
