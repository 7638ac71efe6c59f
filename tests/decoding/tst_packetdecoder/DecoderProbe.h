/*
 * Builds raw downlink packets byte by byte and records what a PacketDecoder emits while it handles
 * them. A test connects a DecoderProbe to its decoder, feeds in the hex text of a packet, then
 * compares the probe's lists with the expected ones. Signals emitted before the probe is
 * constructed are not recorded, so it has to exist before the first input.
 */
#pragma once

#include "decoding/AnnouncedPacket.h"
#include "decoding/PacketDecoder.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtEndian>

// Builders of decoded downlink packets and a recorder of what a
// PacketDecoder announces, shared by the decoder's test programs.
namespace decodertest {

// Frames are received at 2021-03-01T12:00:00Z.
constexpr qint64 kReceivedSecs = 1614600000;

inline QDateTime receivedAt() {
    return QDateTime::fromSecsSinceEpoch(kReceivedSecs, Qt::UTC);
}

// Upper-case digits without separators, used both as decoder input and as the expected text.
inline QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// A packet of the type and length, its time stamp at timestampOffset and the
// last 10 bytes (its authentication) derived from seed; every other byte 0.
inline QByteArray packet(quint8 type, int length, qint64 timestamp = kReceivedSecs - 60, quint8 seed = 1,
                         int timestampOffset = 1) {
    // The caller keeps length at or above timestampOffset + 4, since the time stamp is written
    // without a bounds check.
    QByteArray bytes(length, '\0');
    bytes[0] = char(type);
    // Narrowed to 32 bits: kReceivedSecs plus 366 days is 1646222400, still below the limit of
    // 2147483647.
    qToLittleEndian<qint32>(qint32(timestamp), bytes.data() + timestampOffset);
    // Seed 1 gives 10 to 19 in hex and seed 2 gives 20 to 29, so the first two digits identify the
    // seed. Seeds from 16 on wrap around in the byte and repeat earlier ones.
    for (int i = 0; i < 10 && length >= 10; ++i)
        bytes[length - 10 + i] = char(seed * 16 + i);
    return bytes;
}

using Announced = AnnouncedPacket;

// Everything the decoder emits, in order, as short texts ("rate 1250",
// "length 70", "timeout 6956", "stop", "reset", "packet Telemetry 1/4", ...),
// and the announced packets in full.
class DecoderProbe : public QObject {
public:
    // The lambdas need no slots of their own, so the class does without Q_OBJECT. With this as
    // context, the connections end with the probe.
    explicit DecoderProbe(PacketDecoder& decoder) {
        connect(&decoder, &PacketDecoder::newDataRate, this,
                [this](uint bps) { events << QStringLiteral("rate %1").arg(bps); });
        connect(&decoder, &PacketDecoder::newPacketLength, this,
                [this](uint bytes) { events << QStringLiteral("length %1").arg(bytes); });
        connect(&decoder, &PacketDecoder::startSyncTimeoutTimer, this,
                [this](int ms) { events << QStringLiteral("timeout %1").arg(ms); });
        connect(&decoder, &PacketDecoder::stopSyncTimeoutTimer, this,
                [this] { events << QStringLiteral("stop"); });
        connect(&decoder, &PacketDecoder::resetDemodulators, this,
                [this] { events << QStringLiteral("reset"); });
        connect(&decoder, &PacketDecoder::sendCommands, this, [this](ulong start, uint between, ulong stop) {
            events << QStringLiteral("commands %1 %2 %3").arg(start).arg(between).arg(stop);
        });
        connect(&decoder, &PacketDecoder::timeOutSpectrumReception, this,
                [this] { events << QStringLiteral("spectrum timeout"); });
        connect(&decoder, &PacketDecoder::newSpectrumPacket, this,
                [this](const k1obc::SpectrumPacket&) { events << QStringLiteral("spectrum packet"); });
        connect(&decoder, &PacketDecoder::newCommandIdSignal, this,
                [this](uint16_t id) { events << QStringLiteral("command id %1").arg(id); });
        connect(&decoder, &PacketDecoder::newCommandAcknowledged, this,
                [this](uint16_t id, const QString&) { events << QStringLiteral("acknowledged %1").arg(id); });
        connect(&decoder, &PacketDecoder::frameRejected, this,
                [this](const QString& reason) { events << QStringLiteral("rejected ") + reason; });
        // Kept out of events, so a comparison of events says nothing about these; the satellite is
        // dropped.
        connect(&decoder, &PacketDecoder::newPacketMinimal, this,
                [this](const QString& decoded, SatelliteChanger::Satellites) { minimal << decoded; });
        connect(&decoder, &PacketDecoder::newPacket, this,
                [this](const QString& timestamp, const QString& source, const QString& type,
                       const QString& encoding, const QString& auth, const QString& satellite,
                       const QString& decoded, const QString& readable, const QVariant& record, int rssi) {
                    events << QStringLiteral("packet ") + type;
                    // Filled by position: two QStrings exchanged here would still compile and
                    // mislabel the record.
                    packets << Announced{timestamp, source,  type,     encoding, auth,
                                         satellite, decoded, readable, record,   rssi};
                });
    }

    // Lets a test drop the events of its setup before the step it examines.
    void clear() {
        events.clear();
        packets.clear();
        minimal.clear();
    }

    QStringList events;
    QVector<Announced> packets;
    QStringList minimal;
};

} // namespace decodertest
