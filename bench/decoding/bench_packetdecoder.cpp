#include "decoding/PacketDecoder.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "racoder/RaFrameDecoder.h"
#include "racoder/RaFrameEncoder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The decoder's timers need an application object in this thread.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_packetdecoder";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

const QDateTime kReceivedAt = QDateTime::fromSecsSinceEpoch(1614600000, Qt::UTC);

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Two packets that differ in their authentication, so that neither is
// suppressed as a repeat of the one before.
template <typename Record> QStringList alternatingPackets() {
    QStringList packets;
    for (char seed : {'\x01', '\x02'}) {
        Record record;
        record.setTimestamp(quint32(kReceivedAt.toSecsSinceEpoch() - 60));
        record.setSignature(QByteArray(10, seed));
        packets << hex(record.toByteArray());
    }
    return packets;
}

// An RA256 frame as received, with a few bit errors.
QString receivedRa256(const QString& packetHex) {
    const QByteArray packet = QByteArray::fromHex(packetHex.toLatin1());
    std::vector<uint8_t> frame =
        RaFrameEncoder().encode(reinterpret_cast<const uint8_t*>(packet.constData()), 256);
    std::mt19937 random(1);
    for (int i = 0; i < 8; ++i)
        frame[random() % frame.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    return hex(QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size())));
}

// Telemetry 1 typed in as decoded packets: plausibility, packet log,
// classification, rendering and announcement, without error correction.
void preDecodedTelemetry(benchmark::State& state) {
    application();
    QTemporaryDir dir;
    PacketDecoder decoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
    decoder.changeSatellite(SatelliteChanger::Satellites::KELP1);
    const QStringList packets = alternatingPackets<k1obc::SolarPanelTelemetryPacket>();
    int n = 0;
    for (auto _ : state)
        decoder.manualPacketInputAt(kReceivedAt, "MANUAL", packets.at(n++ & 1));
    state.SetItemsProcessed(state.iterations());
}

// RA256 frames from a receiver (HAM repeater packets) through the whole path.
void ra256Frames(benchmark::State& state) {
    application();
    QTemporaryDir dir;
    PacketDecoder decoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
    decoder.changeSatellite(SatelliteChanger::Satellites::KELPP);
    const QStringList packets = alternatingPackets<k1obc::HamRepeaterPacket>();
    const QStringList frames{receivedRa256(packets.at(0)), receivedRa256(packets.at(1))};
    int n = 0;
    for (auto _ : state)
        decoder.decodablePacketReceived(kReceivedAt, "SDR 5000 BPS", frames.at(n++ & 1));
    state.SetItemsProcessed(state.iterations());
}

// The RA decoder alone on the same frames: the bound of the path above.
void ra256DecoderAlone(benchmark::State& state) {
    const QByteArray frame =
        QByteArray::fromHex(receivedRa256(alternatingPackets<k1obc::HamRepeaterPacket>().at(0)).toLatin1());
    RaFrameDecoder decoder;
    for (auto _ : state) {
        RaFrameResult result = decoder.decode(reinterpret_cast<const uint8_t*>(frame.constData()), 514);
        benchmark::DoNotOptimize(result.data.data());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(preDecodedTelemetry)->Name("PacketDecoder/preDecodedTelemetry")->Unit(benchmark::kMicrosecond);
BENCHMARK(ra256Frames)->Name("PacketDecoder/ra256Frames")->Unit(benchmark::kMicrosecond);
BENCHMARK(ra256DecoderAlone)->Name("RaFrameDecoder/ra256")->Unit(benchmark::kMicrosecond);
