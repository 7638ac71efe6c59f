/*
 * Renders packets with PacketRenderer into a sink that keeps a log, then checks which calls the
 * renderer made while it built the text. Each test wraps a record in a QVariant, renders it and
 * reads the lists in RecordingSink afterwards. Sink and renderer are created anew for each data
 * row, so no log carries over from one row to the next. The sink is declared before the renderer
 * that is constructed with it, and therefore also outlives it.
 */
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/HighestAcknowledgedId.h"
#include "obc-packet-helpers/PacketRenderer.h"

#include <QtTest>

using namespace k1obc;
using Satellites = SatelliteChanger::Satellites;

namespace {

// Stands in for the packet decoder: records every effect in order and keeps
// the highest acknowledged identifier the way the decoder does.
class RecordingSink : public RenderSink {
public:
    // The offer decides whether the identifier is announced, but the effect is logged either way.
    // So effects counts entries, while newHighestIds holds the accepted ones: 99, 0, 50 over a
    // highest of 100 gives three effects and no announcement.
    void commandAcknowledged(quint16 uplinkId) override {
        if (highest.offer(uplinkId))
            newHighestIds << uplinkId;
        effects << QStringLiteral("ack %1").arg(uplinkId);
    }
    void spectrumPacketReceived(const SpectrumPacket& packet) override {
        spectra << packet;
        effects << QStringLiteral("spectrum");
    }
    void fileFragmentReceived(const FileDownloadPacket& packet) override {
        fragments << packet;
        effects << QStringLiteral("fragment");
    }

    HighestAcknowledgedId highest;
    QList<quint16> newHighestIds;
    QStringList effects;
    QList<SpectrumPacket> spectra;
    QList<FileDownloadPacket> fragments;
};

// Keeps the argument order and any duplicates, which the rows for the highest identifier need. The
// signal strength stays at its default, which the renderer writes as -131 dBm.
QVariantList acks(quint16 first, quint16 second, quint16 third) {
    QVariantList entries;
    for (quint16 id : {first, second, third}) {
        AcknowledgedCommand entry;
        entry.setCommandId(id);
        entries << QVariant::fromValue(entry);
    }
    return entries;
}

// The caller has to name the record type, since it cannot be deduced from three numbers. Fields
// other than the acknowledgements keep their defaults.
template <typename Record> QVariant withAcks(quint16 first, quint16 second, quint16 third) {
    Record packet;
    packet.setAcknowledgedCommands(acks(first, second, third));
    return QVariant::fromValue(packet);
}

} // namespace

// What rendering sets in motion beyond the text: acknowledged commands,
// spectrum parts and file fragments reach the sink, each exactly once.
class TestRenderEffects : public QObject {
    Q_OBJECT

private slots:
    void everyTelemetryPacketReportsItsAcknowledgements_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QVariant>("packet");
        // The order 4, 2, 9 neither rises nor falls, so sorted or reversed reporting would fail
        // the comparison of effects.
        QTest::newRow("Telemetry1") << 1 << Satellites::VEX1 << withAcks<SolarPanelTelemetryPacket>(4, 2, 9);
        QTest::newRow("Telemetry2") << 2 << Satellites::KELPP << withAcks<PcuTelemetryPacket>(4, 2, 9);
        QTest::newRow("Telemetry3") << 3 << Satellites::KELP1 << withAcks<OnboardTelemetryPacket>(4, 2, 9);
        // VEX-1 and KELP-P take the PV records for types 3 and 4, KELP-1 the plain ones; a record
        // of the wrong family would have no rendering.
        QTest::newRow("Telemetry3 PV")
            << 3 << Satellites::VEX1 << withAcks<OnboardTelemetryPacketPV>(4, 2, 9);
        QTest::newRow("Beacon") << 4 << Satellites::KELP1 << withAcks<BeaconPacket>(4, 2, 9);
        QTest::newRow("Beacon PV") << 4 << Satellites::KELPP << withAcks<BeaconPacketPV>(4, 2, 9);
    }
    void everyTelemetryPacketReportsItsAcknowledgements() {
        QFETCH(int, packetType);
        QFETCH(Satellites, satellite);
        QFETCH(QVariant, packet);
        RecordingSink sink;
        PacketRenderer renderer(sink);
        const auto rendering = renderer.render(quint8(packetType), satellite, packet);
        // QVERIFY leaves the function on failure, so an empty optional is not dereferenced below.
        QVERIFY(rendering.has_value());
        QVERIFY(rendering->text.endsWith(QStringLiteral("\n\nACK: 4(-131 dBm) 2(-131 dBm) 9(-131 dBm) ")));
        QCOMPARE(sink.effects, QStringList({"ack 4", "ack 2", "ack 9"}));
    }

    // Each entry is reported in wire order; an identifier not below the
    // highest so far becomes the highest and is announced.
    void highestIdentifierRule_data() {
        QTest::addColumn<int>("highestBefore");
        QTest::addColumn<QList<quint16>>("ids");
        QTest::addColumn<QList<quint16>>("announced");
        QTest::addColumn<int>("highestAfter");
        // 5 is below 6 and passed over, 7 becomes the highest, and 6 is then below 7.
        QTest::newRow("5 7 6 over 6") << 6 << QList<quint16>{5, 7, 6} << QList<quint16>{7} << 7;
        QTest::newRow("first 0 counts") << 0 << QList<quint16>{0, 0, 0} << QList<quint16>{0, 0, 0} << 0;
        QTest::newRow("equal is announced again")
            << 7 << QList<quint16>{7, 3, 7} << QList<quint16>{7, 7} << 7;
        // 65535 is the largest 16-bit identifier and must count as the highest, not as a negative
        // number.
        QTest::newRow("rising") << 0 << QList<quint16>{1, 2, 65535} << QList<quint16>{1, 2, 65535} << 65535;
        QTest::newRow("all older") << 100 << QList<quint16>{99, 0, 50} << QList<quint16>{} << 100;
    }
    void highestIdentifierRule() {
        QFETCH(int, highestBefore);
        QFETCH(QList<quint16>, ids);
        QFETCH(QList<quint16>, announced);
        QFETCH(int, highestAfter);
        RecordingSink sink;
        // The starting value goes straight to the tracker and bypasses commandAcknowledged, so it
        // leaves no effect behind and the count of three below covers the rendered entries alone.
        sink.highest.offer(quint16(highestBefore));
        sink.newHighestIds.clear();
        PacketRenderer renderer(sink);
        // Each row must supply three identifiers, because the list is indexed here without a
        // length check.
        renderer.renderAcknowledgements(acks(ids[0], ids[1], ids[2]));
        QCOMPARE(sink.effects.size(), 3);
        QCOMPARE(sink.newHighestIds, announced);
        QCOMPARE(int(sink.highest.value()), highestAfter);
    }

    // Rendered with the satellite unset: a spectrum needs none, unlike the telemetry types.
    void spectrumPartIsForwarded() {
        SpectrumPacket part;
        part.setMeasurementId(77);
        part.setIndex(4);
        part.setCount(5);
        part.setData(QByteArray(224, char(40)));
        RecordingSink sink;
        PacketRenderer renderer(sink);
        QVERIFY(
            renderer.render(DownlinkPacketType_SpectrumResult, Satellites::UNSET, QVariant::fromValue(part)));
        // Checked first, because it also proves that spectra is not empty before first() is
        // called.
        QCOMPARE(sink.effects, QStringList{"spectrum"});
        QCOMPARE(sink.spectra.first(), part);
    }

    // Index 2 of 3 is the last fragment, counted from zero. The sink must get it unchanged,
    // payload included.
    void fileFragmentGoesToReassembly() {
        FileDownloadPacket fragment;
        fragment.setIndex(2);
        fragment.setCount(3);
        fragment.setData(QByteArray(217, 'x'));
        RecordingSink sink;
        PacketRenderer renderer(sink);
        QVERIFY(renderer.render(DownlinkPacketType_FileDownload, Satellites::KELP1,
                                QVariant::fromValue(fragment)));
        QCOMPARE(sink.effects, QStringList{"fragment"});
        QCOMPARE(sink.fragments.first(), fragment);
    }

    void otherPacketsSetNothingInMotion_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QVariant>("packet");
        QTest::newRow("battery") << 131 << Satellites::VEX1 << QVariant::fromValue(BatteryPacketV());
        QTest::newRow("HAM repeater") << 8 << Satellites::KELP1 << QVariant::fromValue(HamRepeaterPacket());
        QTest::newRow("file info") << 6 << Satellites::KELPP << QVariant(false);
        // The record does carry three acknowledgements, but type 2 has no rendering without a
        // satellite, and then none of them may reach the sink.
        QTest::newRow("not rendered") << 2 << Satellites::UNSET << withAcks<PcuTelemetryPacket>(1, 2, 3);
    }
    void otherPacketsSetNothingInMotion() {
        QFETCH(int, packetType);
        QFETCH(Satellites, satellite);
        QFETCH(QVariant, packet);
        RecordingSink sink;
        PacketRenderer renderer(sink);
        // The result is dropped on purpose: the rows mix packets with and without a rendering, and
        // the silence of the sink is what counts.
        renderer.render(quint8(packetType), satellite, packet);
        QVERIFY(sink.effects.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_GUILESS_MAIN(TestRenderEffects)
#include "tst_rendereffects.moc"
