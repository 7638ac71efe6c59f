/*
 * Checks the simulated downlink's frame builder against the receiving side's own tables and
 * parser. Modes and rates are looked up by name and by bit/s in DownlinkModes, passed to the
 * builder as numbers, and the result is parsed back or measured. Both sides therefore have to
 * agree on numbering and framing for each satellite tested.
 */
#include "decoding/DownlinkModes.h"
#include "decoding/SyncPacketParser.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"

#include <QtTest>

using Satellites = SatelliteChanger::Satellites;

class TestDownlinkFrameBuilder : public QObject {
    Q_OBJECT

private slots:
    void syncPacketAnnouncesRateAndMode_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<uint>("rateBps");
        QTest::addColumn<QString>("mode");
        QTest::newRow("KELP-1 RA256 at 5000") << Satellites::KELP1 << 5000u << "RA256";
        QTest::newRow("KELP-P AO40 at 1250") << Satellites::KELPP << 1250u << "AO40";
        QTest::newRow("VEX-1 RA2048 at 12500") << Satellites::VEX1 << 12500u << "RA2048";
    }
    void syncPacketAnnouncesRateAndMode() {
        QFETCH(Satellites, satellite);
        QFETCH(uint, rateBps);
        QFETCH(QString, mode);
        const auto modeNumber = DownlinkModes::modeNamed(mode.toStdString());
        const auto rateIndex = DownlinkModes::rateIndexForBps(rateBps);
        // Both lookups yield an empty result for an unknown name or rate. QVERIFY leaves the test
        // at that point, so the dereferences below are reached only with values.
        QVERIFY(modeNumber && rateIndex);
        const std::vector<std::uint8_t> sync =
            DownlinkFrameBuilder(satellite).syncPacket(*rateIndex, *modeNumber);
        // The last argument selects KELP-1 framing in the parser, so it has to follow the
        // satellite the builder was made for.
        const SyncAnnouncement announced =
            SyncPacketParser::parse(sync.data(), sync.size(), satellite == Satellites::KELP1);
        QCOMPARE(announced.status, SyncAnnouncement::Status::Valid);
        QCOMPARE(announced.rateBps, rateBps);
        QCOMPARE(announced.mode, *modeNumber);
    }

    void codedFramesHaveTheModesLength_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("packetBytes");
        QTest::addColumn<int>("frameBytes");
        QTest::newRow("short AO-40") << Satellites::KELPP << "AO40Short" << 128 << 333;
        // KELP-1 framing adds 8 bytes to a coded frame: 658 here against 650 for the other
        // satellites, and 522 against 514 for RA256 below.
        QTest::newRow("AO-40, KELP-1 framing") << Satellites::KELP1 << "AO40" << 256 << 658;
        QTest::newRow("RA128") << Satellites::VEX1 << "RA128" << 128 << 260;
        QTest::newRow("RA256, KELP-1 framing") << Satellites::KELP1 << "RA256" << 256 << 522;
        QTest::newRow("RA1024") << Satellites::KELPP << "RA1024" << 1024 << 2050;
    }
    void codedFramesHaveTheModesLength() {
        QFETCH(Satellites, satellite);
        QFETCH(QString, mode);
        QFETCH(int, packetBytes);
        QFETCH(int, frameBytes);
        const int modeNumber = *DownlinkModes::modeNamed(mode.toStdString());
        // Checked first because codedFrame takes only a packet of the mode's own decoded size.
        QCOMPARE(DownlinkModes::decodedBytes(modeNumber), packetBytes);
        const DownlinkFrameBuilder builder(satellite);
        const std::vector<std::uint8_t> packet(static_cast<std::size_t>(packetBytes), 0x5A);
        QCOMPARE(static_cast<int>(builder.codedFrame(modeNumber, packet).size()), frameBytes);
        // A packet of the wrong size, 10 bytes here, gives an empty frame rather than a padded or
        // cut one.
        QVERIFY(builder.codedFrame(modeNumber, std::vector<std::uint8_t>(10, 0)).empty());
    }

    void unknownNamesAndRatesAreRefused() {
        QVERIFY(!DownlinkModes::modeNamed("RA3"));
        QVERIFY(!DownlinkModes::rateIndexForBps(3000));
        // The receive mode carries no packet, so its decoded size is 0.
        QCOMPARE(DownlinkModes::decodedBytes(DownlinkModes::receive), 0);
    }
};

QTEST_GUILESS_MAIN(TestDownlinkFrameBuilder)
#include "tst_downlinkframebuilder.moc"
