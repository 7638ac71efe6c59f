/*
 * Checks how PacketDecoder judges, logs, classifies and announces packets that are handed to it as
 * hex text. Each test builds the bytes with small helpers, passes them to a decoder that writes
 * into a temporary directory, and compares the log file and the recorded events with exact
 * expectations. The expected lists also fix the order of the decoder's steps: the header check
 * comes first, then the log line, then the length and satellite checks, and last the announcement.
 * Most inputs carry a fixed reception time, so those results do not depend on the clock of the
 * machine.
 */
#include "decoding/PacketDecoder.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"
#include "racoder/RaFrameEncoder.h"
#include "tst_packetdecoder/DecoderProbe.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace decodertest;
using Satellites = SatelliteChanger::Satellites;

namespace {

// 366 days of 86400 seconds, the distance from the reception time, or from 0, that a time stamp
// may have.
constexpr qint64 kSpanSecs = 31622400;

// Takes the packet by value, so the caller's copy stays as it was. The length is unchanged as long
// as offset plus the number of values stays within the packet.
QByteArray withBytes(QByteArray bytes, int offset, const QByteArray& values) {
    bytes.replace(offset, values.size(), values);
    return bytes;
}

// Index and count are single bytes at 14 and 15. The index starts at 0, while the announced title
// starts at 1: spectrumPart(1, 2) becomes "Spectrum data 2/2".
QByteArray spectrumPart(int index, int count) {
    return withBytes(packet(5, 256), 14, QByteArray().append(char(index)).append(char(count)));
}

// Index and count are 16-bit little-endian numbers directly behind the time stamp in bytes 1 to 4.
// The index starts at 0 here too.
QByteArray fileFragment(int index, int count) {
    QByteArray bytes = packet(7, 256);
    qToLittleEndian<quint16>(quint16(index), bytes.data() + 5);
    qToLittleEndian<quint16>(quint16(count), bytes.data() + 7);
    return bytes;
}

// The acknowledgement block of Telemetry 1: three identifiers with a strength byte each.
QByteArray acknowledging(quint16 first, quint16 second, quint16 third, quint8 seed) {
    // The identifiers land at 107, 110 and 113, and the strength bytes between them stay 0. The
    // block ends at 115, before the authentication that starts at 118.
    QByteArray bytes = packet(1, 128, kReceivedSecs - 60, seed);
    const quint16 ids[] = {first, second, third};
    for (int i = 0; i < 3; ++i)
        qToLittleEndian<quint16>(ids[i], bytes.data() + 107 + 3 * i);
    return bytes;
}

// The events that steer reception and announce packets, without acknowledgements.
QStringList flow(const QStringList& events) {
    QStringList kept;
    for (const QString& event : events) {
        if (!event.startsWith("acknowledged") && !event.startsWith("command id"))
            kept << event;
    }
    return kept;
}

// A decoder with its own log directory and a probe already connected. The order of the members
// matters: the decoder's initializer reads dir, and the probe needs the decoder. Destruction runs
// the other way, so the directory is removed only after the decoder is gone. The satellite is
// chosen in the constructor body, when the probe is already listening.
struct Station {
    explicit Station(Satellites satellite) { decoder.changeSatellite(satellite); }
    // Passes the fixed reception time, so whether a time stamp is plausible depends on the bytes
    // alone.
    void receive(const QByteArray& bytes, const QString& source = QStringLiteral("MANUAL")) {
        decoder.manualPacketInputAt(receivedAt(), source, hex(bytes));
    }
    // The name carries the prefix "startup" until changePrefix replaces it. Tests take the
    // existence of this file as proof that a packet passed the header check.
    QString logPath() const { return dir.path() + "/startup_packets.txt"; }
    QTemporaryDir dir;
    PacketDecoder decoder{dir.path() + "/", "packets.txt", dir.path() + "/", nullptr};
    DecoderProbe probe{decoder};
};

} // namespace

// Qt Test calls the private slots by way of the meta-object and runs a test once for each row of
// the slot with the same name and the suffix _data. Rows share no state, because each run
// constructs its own Station.
class TestPacketDecoderClassification : public QObject {
    Q_OBJECT

private slots:
    // Two ranges of time stamps are accepted: from 0 up to 366 days, for a clock that restarted,
    // and 366 days either side of reception. With reception at 1614600000 the second range runs
    // from 1582977600 to 1646222400. Both ends belong to it, which the rows one second outside
    // confirm.
    void plausibility_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plausible");
        const auto telemetry = [](qint64 timestamp) { return packet(1, 128, timestamp); };
        QTest::newRow("clock restarted, time 0") << Satellites::KELP1 << telemetry(0) << true;
        QTest::newRow("clock restarted, 366 days") << Satellites::KELP1 << telemetry(kSpanSecs) << true;
        QTest::newRow("366 days before reception")
            << Satellites::KELP1 << telemetry(kReceivedSecs - kSpanSecs) << true;
        QTest::newRow("a second earlier")
            << Satellites::KELP1 << telemetry(kReceivedSecs - kSpanSecs - 1) << false;
        // 1551528000 lies between the two ranges, too late for a restarted clock and too early for
        // the reception time.
        QTest::newRow("two years ago")
            << Satellites::KELP1 << telemetry(kReceivedSecs - 2 * 365 * 86400) << false;
        QTest::newRow("366 days ahead") << Satellites::KELP1 << telemetry(kReceivedSecs + kSpanSecs) << true;
        QTest::newRow("a second later")
            << Satellites::KELP1 << telemetry(kReceivedSecs + kSpanSecs + 1) << false;
        QTest::newRow("negative") << Satellites::KELP1 << telemetry(-1) << false;
        QTest::newRow("KELP-P telemetry 1/2, time at 5")
            << Satellites::KELPP << packet(0x21, 128, kReceivedSecs, 1, 5) << true;
        // The same bytes as in the row before: which types count as known depends on the selected
        // satellite.
        QTest::newRow("KELP-P telemetry from VEX-1")
            << Satellites::VEX1 << packet(0x21, 128, kReceivedSecs, 1, 5) << false;
        // The offset matters here. Read one byte early, the stamp would be 00 40 D7 3C, that is
        // 1020739584, which neither range accepts.
        QTest::newRow("VEX-1 telemetry 2/3, time at 2")
            << Satellites::VEX1 << packet(0x82, 128, kReceivedSecs, 1, 2) << true;
        QTest::newRow("spectrum part 2 of 2") << Satellites::KELP1 << spectrumPart(1, 2) << true;
        QTest::newRow("spectrum part beyond its count") << Satellites::KELP1 << spectrumPart(3, 2) << false;
        QTest::newRow("file fragment beyond its count") << Satellites::KELP1 << fileFragment(4, 3) << false;
        QTest::newRow("unknown type") << Satellites::KELP1 << packet(0x10, 128) << false;
    }

    void plausibility() {
        QFETCH(Satellites, satellite);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plausible);
        Station station(satellite);
        station.receive(bytes);
        QCOMPARE(QFile::exists(station.logPath()), plausible);
        QCOMPARE(station.probe.packets.size(), plausible ? 1 : 0);
        // Unlike the later rejections, this one does not restart the timeout, so nothing follows
        // it.
        if (!plausible)
            QCOMPARE(station.probe.events, (QStringList{"stop", "rejected implausible header"}));
    }

    void logsEveryPlausiblePacketAsReceived() {
        Station station(Satellites::KELP1);
        // Has to come before the first packet, because the prefix becomes part of the log's file
        // name.
        station.decoder.changePrefix("kelp1");
        const QByteArray first = packet(1, 128, 0, 1);
        // Too long for telemetry, yet still expected in the log, since the line is written before
        // the length is checked. Time stamp 0 passes the header check.
        const QByteArray second = packet(1, 256, 0, 2);
        // Qt Test fails the run if this message does not appear, so the line is an assertion as
        // well as a filter.
        QTest::ignoreMessage(QtInfoMsg, "Packet was too long for its type");
        station.receive(first);
        station.receive(second, "SDR 5000 BPS");
        QFile log(station.dir.path() + "/kelp1_packets.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The second line must follow the first, so the log is appended to and not rewritten for
        // each packet.
        QCOMPARE(QString::fromLatin1(log.readAll()),
                 "Timestamp: 2021-03-01T12:00:00Z\tSource: MANUAL\tENCODED data: " + hex(first) + "\n" +
                     "Timestamp: 2021-03-01T12:00:00Z\tSource: SDR 5000 BPS\tENCODED data: " + hex(second) +
                     "\n");
    }

    void aLogThatCannotBeOpenedLosesOnlyTheLine() {
        QTemporaryDir dir;
        // The directory "missing" is never created, so opening the log fails. The packet has to be
        // announced all the same, and no satellite needs to be selected for telemetry 1.
        PacketDecoder decoder(dir.path() + "/missing/", "packets.txt", dir.path() + "/", nullptr);
        DecoderProbe probe(decoder);
        QTest::ignoreMessage(QtWarningMsg, "PacketDecoder could not open the file for writing");
        decoder.manualPacketInputAt(receivedAt(), "MANUAL", hex(packet(1, 128)));
        QCOMPARE(probe.packets.size(), 1);
    }

    // Types 5 and 7 carry part 0 of 0 here. That passes the header check, so it is the length that
    // gets these packets rejected.
    void wrongLengthsAreRejectedAndTheTimeoutRestarted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("telemetry of 256 bytes") << packet(1, 256) << "Packet was too long for its type";
        QTest::newRow("spectrum of 128 bytes") << packet(5, 128) << "Packet was too short for its type";
        QTest::newRow("RA512 payload") << packet(7, 512) << "Packet was too long for its type";
    }

    void wrongLengthsAreRejectedAndTheTimeoutRestarted() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Station station(Satellites::KELPP);
        QTest::ignoreMessage(QtInfoMsg, message.toLatin1().constData());
        station.receive(bytes);
        // The same text serves as log message and as reason of the rejection. 200 is also the
        // constant term in the sums that give the timeouts 1888 and 3512 further down.
        QCOMPARE(station.probe.events, (QStringList{"stop", "rejected " + message, "timeout 200"}));
    }

    // The record column holds the type name of the announced QVariant. "bool" stands for packets
    // announced without a record, and an empty title for packets that must be rejected.
    void classifiesByTypeAndSatellite_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("record");
        QTest::newRow("telemetry 1, no satellite") << Satellites::UNSET << packet(1, 128) << "Telemetry 1/4"
                                                   << "k1obc::SolarPanelTelemetryPacket";
        QTest::newRow("telemetry 2, VEX-1") << Satellites::VEX1 << packet(2, 128) << "Telemetry 2/4"
                                            << "k1obc::PcuTelemetryPacket";
        // This row and the next send identical bytes; only the selected satellite decides which
        // record type results.
        QTest::newRow("telemetry 3, KELP-1") << Satellites::KELP1 << packet(3, 128) << "Telemetry 3/4"
                                             << "k1obc::OnboardTelemetryPacket";
        QTest::newRow("telemetry 3, KELP-P") << Satellites::KELPP << packet(3, 128) << "Telemetry 3/4"
                                             << "k1obc::OnboardTelemetryPacketPV";
        QTest::newRow("beacon, VEX-1") << Satellites::VEX1 << packet(4, 128) << "Telemetry 4/4"
                                       << "k1obc::BeaconPacketPV";
        QTest::newRow("file info, KELP-P") << Satellites::KELPP << packet(6, 128) << "File info"
                                           << "bool";
        QTest::newRow("repeater") << Satellites::KELP1 << packet(8, 256) << "HAM repeater"
                                  << "k1obc::HamRepeaterPacket";
        QTest::newRow("KELP-P telemetry 2/2")
            << Satellites::KELPP << packet(0x22, 128, kReceivedSecs, 1, 2) << "KELP-P - Telemetry 2/2"
            << "bool";
        QTest::newRow("VEX-1 telemetry 3/3")
            << Satellites::VEX1 << packet(0x83, 128) << "VEX-1 - Telemetry 3/3"
            << "k1obc::BatteryPacketV";
        // This type and the next one pass the header check and are logged, but are then refused
        // for the selection. That differs from KELP-P telemetry under VEX-1, which already fails
        // as an implausible header.
        QTest::newRow("telemetry 2 without a satellite") << Satellites::UNSET << packet(2, 128) << ""
                                                         << "";
        QTest::newRow("file info from KELP-1") << Satellites::KELP1 << packet(6, 128) << ""
                                               << "";
    }

    void classifiesByTypeAndSatellite() {
        QFETCH(Satellites, satellite);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, record);
        Station station(satellite);
        station.receive(bytes);
        // Checked before the two cases part, because refused packets must be in the log too.
        QVERIFY(QFile::exists(station.logPath()));
        if (title.isEmpty()) {
            QCOMPARE(station.probe.events,
                     (QStringList{"stop", "rejected not sent by the selected satellite", "timeout 200"}));
            // Nothing was announced, so first() below would be called on an empty list.
            return;
        }
        QCOMPARE(station.probe.packets.size(), 1);
        const Announced& announced = station.probe.packets.first();
        QCOMPARE(announced.type, title);
        QCOMPARE(QString::fromLatin1(announced.packet.typeName()), record);
        // An input of exactly the packet's length is taken as already decoded, in contrast to the
        // coded frames in the last test.
        QCOMPARE(announced.encoding, QStringLiteral("PRE-DECODED"));
        QCOMPARE(announced.auth, hex(bytes.right(10)));
        QCOMPARE(announced.decoded, hex(bytes));
        // A packet without a record still holds a valid QVariant containing false, not an empty
        // one.
        if (record == "bool")
            QCOMPARE(announced.packet, QVariant(false));
    }

    void vex1ExchangesFrontAndLeftPanels() {
        Station station(Satellites::VEX1);
        // Two different markers at bytes 22 and 56. For VEX-1 the byte at 22 has to come out as
        // the start of left() and the one at 56 as the start of front(); an unexchanged reading
        // would give the opposite pair.
        station.receive(withBytes(withBytes(packet(1, 128), 22, "\xaa"), 56, "\xbb"));
        const auto record = station.probe.packets.first().packet.value<k1obc::SolarPanelTelemetryPacket>();
        QCOMPARE(record.front().wireBytes()[0], quint8(0xbb));
        QCOMPARE(record.left().wireBytes()[0], quint8(0xaa));
    }

    // Sync mode shows as "rate 1250" followed by "length 70". Packets within a sequence end with a
    // new timeout instead, and the last one of a sequence leaves none running. 3512 follows the
    // same sum as 1888 further down: 518000 / 625 = 828.8, cut to 828, and 4 × 828 + 200.
    void sequenceEndsReturnToSyncMode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // The beacon differs in order: sync mode is set before the announcement, and a timeout is
        // started afterwards.
        QTest::newRow("beacon")
            << packet(4, 128)
            << QStringList{"stop", "stop", "rate 1250", "length 70", "packet Telemetry 4/4", "timeout 3512"};
        QTest::newRow("spectrum part 1 of 2")
            << spectrumPart(0, 2)
            << QStringList{"stop", "spectrum packet", "packet Spectrum data 1/2", "timeout 3512"};
        QTest::newRow("last spectrum part")
            << spectrumPart(1, 2) << QStringList{"stop", "spectrum packet", "packet Spectrum data 2/2",
                                                 "stop", "rate 1250",       "length 70"};
        QTest::newRow("file fragment 1 of 2")
            << fileFragment(0, 2) << QStringList{"stop", "packet File download 1/2", "timeout 3512"};
        QTest::newRow("last file fragment")
            << fileFragment(0, 1)
            << QStringList{"stop", "packet File download 1/1", "stop", "rate 1250", "length 70"};
        QTest::newRow("repeater") << packet(8, 256)
                                  << QStringList{"stop", "packet HAM repeater", "timeout 3512"};
        // Type 9 has the same title as type 8, so only the events after the announcement tell the
        // end of the sequence.
        QTest::newRow("repeater end")
            << packet(9, 256) << QStringList{"stop", "packet HAM repeater", "stop", "rate 1250", "length 70"};
    }

    // After a sync packet announcing RA256 at 5000 bit/s.
    void sequenceEndsReturnToSyncMode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        Station station(Satellites::KELP1);
        const QByteArray kelp1Sync = QByteArray::fromHex("a39e1a556bcb5c2f2a5cadd532fe851ddce8bce5137ebabd9d4"
                                                         "431513c92266cf36898daa3ba7f84863295ac8d4e668b7f7b"
                                                         "e014e23c494532e45c44f56d2d0a00ffffff0000");
        QTest::ignoreMessage(QtInfoMsg, "=== Sync packet ===\n\n5000 bps, mode: RA256");
        // Goes in as a coded frame from a receiver, not as a typed packet, so that the decoder
        // takes over the announced mode.
        station.decoder.decodablePacketReceived(receivedAt(), "SDR 1250 BPS", hex(kelp1Sync));
        // Guards the setup: without the RA256 mode the timeouts expected below would not be 3512.
        QVERIFY(station.probe.events.contains("length 522"));
        // Drops the events of the sync packet, so that the comparison starts with the packet under
        // test.
        station.probe.clear();
        station.receive(bytes);
        QCOMPARE(flow(station.probe.events), expected);
    }

    // A packet is compared with the last one from its own source only. The second a is rejected,
    // the a from GNDConnection is announced because the source is new there, and the final a is
    // announced again because b came in between.
    void repeatsFromTheSameSourceAreAnnouncedOnce() {
        Station station(Satellites::KELP1);
        const QByteArray a = packet(1, 128, kReceivedSecs, 1);
        const QByteArray b = packet(1, 128, kReceivedSecs, 2);
        station.receive(a, "SDR 1250 BPS");
        station.receive(a, "SDR 1250 BPS");
        station.receive(a, "GNDConnection");
        station.receive(b, "SDR 1250 BPS");
        station.receive(a, "SDR 1250 BPS");
        QStringList sources;
        for (const Announced& announced : station.probe.packets)
            sources << announced.source + " " + announced.auth.left(2);
        QCOMPARE(sources,
                 (QStringList{"SDR 1250 BPS 10", "GNDConnection 10", "SDR 1250 BPS 20", "SDR 1250 BPS 10"}));
        QCOMPARE(station.probe.events.count("rejected repeated packet from the same source"), 1);
        // Five packets went in and one was rejected, so the repeat must not have caused a minimal
        // announcement either.
        QCOMPARE(station.probe.minimal.size(), 4);
    }

    // An upload shows as newPacketMinimal. Each row expects the full announcement; only the
    // minimal one depends on the source and on a satellite being selected.
    void uploadsWhatTheStationReceived_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("typed in the manual input dialog") << Satellites::KELPP << "MANUAL" << true;
        QTest::newRow("typed for display only") << Satellites::KELPP << "QMLMANUAL" << false;
        QTest::newRow("no satellite chosen") << Satellites::UNSET << "MANUAL" << false;
    }

    void uploadsWhatTheStationReceived() {
        QFETCH(Satellites, satellite);
        QFETCH(QString, source);
        QFETCH(bool, uploaded);
        Station station(satellite);
        // A spy of its own, because the probe does not keep the satellite that comes with the
        // signal.
        QSignalSpy minimal(&station.decoder, &PacketDecoder::newPacketMinimal);
        // This call is given no reception time, so the packet carries time stamp 0, which is
        // plausible whenever the test runs.
        station.decoder.manualPacketInput(source, hex(packet(1, 128, 0)));
        QCOMPARE(station.probe.packets.size(), 1);
        QCOMPARE(minimal.count(), uploaded ? 1 : 0);
        if (uploaded) {
            QCOMPARE(minimal.at(0).at(0).toString(), hex(packet(1, 128, 0)));
            QCOMPARE(minimal.at(0).at(1).value<Satellites>(), satellite);
        }
    }

    // A command id is reported only when it exceeds the highest one so far, and it comes just
    // before its acknowledgement. After 6, the second packet's 5 is merely acknowledged, 7 raises
    // the mark, and 6 is again only acknowledged. Unused entries of 0 are acknowledged too, but
    // raise nothing.
    void acknowledgementsRaiseTheHighestCommandId() {
        Station station(Satellites::KELP1);
        station.receive(acknowledging(6, 0, 0, 1));
        station.receive(acknowledging(5, 7, 6, 2));
        QStringList acknowledgements;
        for (const QString& event : station.probe.events) {
            // flow() turned round: it returns an empty list exactly for the events it filters out,
            // and those are the ones wanted here.
            if (!flow({event}).size())
                acknowledgements << event;
        }
        QCOMPARE(acknowledgements,
                 (QStringList{"command id 6", "acknowledged 6", "acknowledged 0", "acknowledged 0",
                              "acknowledged 5", "command id 7", "acknowledged 7", "acknowledged 6"}));
    }

    // A coded frame first sets rate, length and timeout from its own size, and only then is
    // handled like any packet, from "stop" onwards. At 5000 bit/s, or 625 bytes a second, the
    // 422.4 ms are cut to 422, which gives 1888. Both forms expect this timeout, although their
    // lengths differ.
    void typedCodedFramesAnnounceTheirMode_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QStringList>("expected");
        // 264000 / 625 = 422.4: 4 × 422 + 200.
        QTest::newRow("KELP-1 frame as logged")
            << Satellites::KELP1 << true << QStringList{"rate 5000", "length 268",           "timeout 1888",
                                                        "stop",      "packet Telemetry 1/4", "timeout 1888"};
        QTest::newRow("bare frame") << Satellites::KELPP << false
                                    << QStringList{"rate 5000", "length 260",           "timeout 1888",
                                                   "stop",      "packet Telemetry 1/4", "timeout 1888"};
    }

    void typedCodedFramesAnnounceTheirMode() {
        QFETCH(Satellites, satellite);
        QFETCH(bool, framed);
        QFETCH(QStringList, expected);
        Station station(satellite);
        // Time stamp 0 again, since manualPacketInput receives no fixed time.
        const QByteArray data = packet(1, 128, 0);
        RaFrameEncoder encoder;
        const std::vector<uint8_t> coded =
            encoder.encode(reinterpret_cast<const uint8_t*>(data.constData()), 128);
        QByteArray frame(reinterpret_cast<const char*>(coded.data()), int(coded.size()));
        // The 260 coded bytes get 4 more on either side, which makes the 268 expected for the
        // frame as logged. Zeros are enough, as the content of these bytes does not affect the
        // expected result.
        if (framed)
            frame = QByteArray(4, '\0') + frame + QByteArray(4, '\0');
        station.decoder.manualPacketInput("MANUAL", hex(frame));
        QCOMPARE(flow(station.probe.events), expected);
        QCOMPARE(station.probe.packets.first().encoding, QStringLiteral("RA128"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPacketDecoderClassification)
#include "tst_packetdecoder_classification.moc"
