#include "decoding/PacketDecoder.h"
#include "frontends/SdrPlayback.h"
#include "frontends/simulation/PassSimulation.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double iqRateHz = 250000.0;
constexpr int packetBytes = 256; // mode 4 (RA256)

// A HAM repeater packet (type 8) stamped 1000 s after the epoch and
// numbered in its body, so that each one differs.
std::vector<std::uint8_t> numberedPacket(int number) {
    std::vector<std::uint8_t> packet(packetBytes);
    for (std::size_t i = 0; i < packet.size(); ++i) {
        packet[i] = static_cast<std::uint8_t>(7 * i + number);
    }
    packet[0] = 8;
    packet[1] = 0xE8;
    packet[2] = 0x03;
    packet[3] = 0;
    packet[4] = 0;
    packet[5] = static_cast<std::uint8_t>(number >> 8);
    packet[6] = static_cast<std::uint8_t>(number);
    return packet;
}

// A field of /proc/self/status, in its own unit (kB for memory).
double procStatus(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
        }
    }
    return -1;
}

double openFiles() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

struct Resources {
    double peakRssKb = procStatus("VmHWM");
    double rssKb = procStatus("VmRSS");
    double openFiles = ::openFiles();
    double threads = procStatus("Threads");
};

} // namespace

// A long pass played through the SDR front-end's worker and the packet
// decoder as fast as they run: a sync packet and one RA256 frame at 5000
// bit/s about every five seconds, noisy at 20 dB Eb/N0, 20 kHz off centre.
// The announced frames stop after each frame, as the decoder's timer would
// notice in the gap. Counters: packets sent and decoded (each lost one is
// named on standard error), packets delivered twice and false packets made
// from noise, frames the decoder rejected, and peak and current memory, open files and threads after the
// first tenth of the pass (…Start) and at its end (…End).
static void BM_SoakPass(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_soak";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const double passSeconds = static_cast<double>(state.range(0)) * 60.0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString path = folder.path() + QLatin1Char('/');
        PacketDecoder decoder(path, QStringLiteral("packets.txt"), path, nullptr);
        // Packets are told apart by the number in their body (bytes 5 and 6),
        // so that a frame delivered twice counts once, and as a duplicate. A
        // packet with other bytes than the one sent under its number is a
        // false one: noise that passed error correction and plausibility.
        QSet<int> decoded;
        int duplicates = 0;
        int falsePackets = 0;
        QObject::connect(&decoder, &PacketDecoder::newPacket,
                         [&](const QString&, const QString&, const QString& type, const QString&, const QString&,
                             const QString&, const QString& decodedHex) {
                             if (type == QStringLiteral("TX Sync")) {
                                 return;
                             }
                             const int number = decodedHex.mid(10, 4).toInt(nullptr, 16);
                             const std::vector<std::uint8_t> sent = numberedPacket(number);
                             const QByteArray sentBytes(reinterpret_cast<const char*>(sent.data()),
                                                        static_cast<int>(sent.size()));
                             if (decodedHex != QString::fromLatin1(sentBytes.toHex().toUpper())) {
                                 ++falsePackets;
                                 return;
                             }
                             duplicates += decoded.contains(number);
                             decoded.insert(number);
                         });
        int rejected = 0;
        QObject::connect(&decoder, &PacketDecoder::frameRejected, [&rejected] { ++rejected; });
        SdrPlaybackSettings settings;
        settings.offsetHz = 20000;
        settings.satellite = SatelliteChanger::Satellites::KELPP;
        SdrPlayback playback(decoder, settings);

        PassSettings pass;
        pass.satellite = settings.satellite;
        pass.signal.carrier.offsetHz = settings.offsetHz;
        pass.signal.ebN0Db = 20.0;
        pass.gapSeconds = 1.2;
        Resources start;
        int sent = 0;
        for (double playedSeconds = 0; playedSeconds < passSeconds; ++sent) {
            pass.signal.noiseSeed = static_cast<std::uint32_t>(sent + 1);
            const std::vector<std::uint8_t> iq = simulatePass(pass, {numberedPacket(sent)});
            playback.play(iq.data(), static_cast<std::uint32_t>(iq.size()));
            decoder.syncTimedOut();
            const double before = playedSeconds;
            playedSeconds += static_cast<double>(iq.size() / 2) / iqRateHz;
            if (before < passSeconds / 10 && playedSeconds >= passSeconds / 10) {
                start = Resources();
            }
        }
        const Resources end;
        for (int number = 0; number < sent; ++number) {
            if (!decoded.contains(number)) {
                std::fprintf(stderr, "packet %d was lost\n", number);
            }
        }
        state.counters["packetsSent"] = sent;
        state.counters["packetsDecoded"] = decoded.size();
        state.counters["duplicatesDelivered"] = duplicates;
        state.counters["falsePacketsDelivered"] = falsePackets;
        state.counters["framesRejected"] = rejected;
        state.counters["peakRssMbStart"] = start.peakRssKb / 1024;
        state.counters["peakRssMbEnd"] = end.peakRssKb / 1024;
        state.counters["rssMbStart"] = start.rssKb / 1024;
        state.counters["rssMbEnd"] = end.rssKb / 1024;
        state.counters["openFilesStart"] = start.openFiles;
        state.counters["openFilesEnd"] = end.openFiles;
        state.counters["threadsStart"] = start.threads;
        state.counters["threadsEnd"] = end.threads;
    }
}
// The argument is the pass in minutes: a short one to try, the two hours.
BENCHMARK(BM_SoakPass)->Arg(5)->Arg(120)->Iterations(1)->Unit(benchmark::kSecond);
