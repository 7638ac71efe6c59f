/*
 * Feeds sample packets to PacketRenderer and compares title and text with expected ones, then
 * checks that unsuitable combinations give no rendering. A row names the packet type, the
 * satellite and a record in a QVariant; these three together select the layout. The long texts are
 * read from files while the rows are being built, before any row runs. Records come from
 * SamplePackets, and some are converted to bytes and read back first, because a satellite may read
 * the same bytes in its own way.
 */
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/PacketRenderer.h"
#include "tst_renderpackets/SamplePackets.h"

#include <QtTest>

using namespace k1obc;
using Satellites = SatelliteChanger::Satellites;

namespace {

// The effects are checked elsewhere; here only the texts count.
class IgnoringSink : public RenderSink {
public:
    void commandAcknowledged(quint16) override {}
    void spectrumPacketReceived(const SpectrumPacket&) override {}
    void fileFragmentReceived(const FileDownloadPacket&) override {}
};

// Reads the file unchanged, without translating line endings, since the comparison is exact down
// to the last line feed. TIDEWATCH_TEST_DATA has to be a string literal, as it is joined with the
// slash at compile time. A missing file ends the whole program: an empty string would not do as a
// sign of failure, because some rows expect an empty text.
QString golden(const char* fileName) {
    QFile file(QStringLiteral(TIDEWATCH_TEST_DATA "/") + QLatin1String(fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden text %s", fileName);
    return QString::fromUtf8(file.readAll());
}

// Stores the record under its exact type. That type matters, because the renderer gives nothing
// for a record other than the one selected by packet type and satellite.
template <typename Record> QVariant variant(const Record& record) {
    return QVariant::fromValue(record);
}

} // namespace

// The title and readable text of every packet kind on every satellite that
// sends it, compared whole with texts written out by hand.
class TestRenderPackets : public QObject {
    Q_OBJECT

private slots:
    void rendersTitleAndText_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QVariant>("packet");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        using namespace SamplePackets;
        // One frame serves both satellites. The exchange of front and left happens in fromFrame,
        // so the two rows below differ in the satellite they pass there and in their expected
        // text.
        const QByteArray telemetry1 = telemetry1Frame();
        // KELP-P and VEX-1 need the PV record, so the sample is written to bytes and read again as
        // that type. Its board status names computer 2 as active, so the PV record selects the
        // clock and motion sensor of computer 2.
        const OnboardTelemetryPacketPV telemetry3PV =
            OnboardTelemetryPacketPV::fromBytes(telemetry3().toByteArray());
        const QVariant none(false);

        QTest::newRow("Telemetry1 KELP-1")
            << 1 << Satellites::KELP1
            << variant(SolarPanelTelemetryPacket::fromFrame(telemetry1, Satellites::KELP1)) << "Telemetry 1/4"
            << golden("telemetry1_kelp1.txt");
        QTest::newRow("Telemetry1 VEX-1, front and left exchanged")
            << 1 << Satellites::VEX1
            << variant(SolarPanelTelemetryPacket::fromFrame(telemetry1, Satellites::VEX1)) << "Telemetry 1/4"
            << golden("telemetry1_vex1.txt");
        // The same record is rendered three times. The satellite alone decides whether ten, eight
        // or six blocks appear, so the choice of blocks is made by the renderer and not by the
        // packet.
        QTest::newRow("Telemetry2 KELP-1, ten blocks") << 2 << Satellites::KELP1 << variant(telemetry2())
                                                       << "Telemetry 2/4" << golden("telemetry2_kelp1.txt");
        QTest::newRow("Telemetry2 KELP-P, eight blocks") << 2 << Satellites::KELPP << variant(telemetry2())
                                                         << "Telemetry 2/4" << golden("telemetry2_kelpp.txt");
        QTest::newRow("Telemetry2 VEX-1, six blocks") << 2 << Satellites::VEX1 << variant(telemetry2())
                                                      << "Telemetry 2/4" << golden("telemetry2_vex1.txt");
        QTest::newRow("Telemetry3 KELP-1") << 3 << Satellites::KELP1 << variant(telemetry3())
                                           << "Telemetry 3/4" << golden("telemetry3_kelp1.txt");
        QTest::newRow("Telemetry3 KELP-P, computer 2 active")
            << 3 << Satellites::KELPP << variant(telemetry3PV) << "Telemetry 3/4"
            << golden("telemetry3_kelpp.txt");
        // The same PV record as in the row above; leaving out the radiation sensors depends on the
        // satellite alone.
        QTest::newRow("Telemetry3 VEX-1, no radiation sensors")
            << 3 << Satellites::VEX1 << variant(telemetry3PV) << "Telemetry 3/4"
            << golden("telemetry3_vex1.txt");
        QTest::newRow("Beacon KELP-1")
            << 4 << Satellites::KELP1 << variant(beacon()) << "Telemetry 4/4" << golden("beacon_kelp1.txt");
        QTest::newRow("Beacon KELP-P, 80 characters without NUL")
            << 4 << Satellites::KELPP << variant(beaconPV()) << "Telemetry 4/4" << golden("beacon_pv.txt");
        // Shares its expected text with KELP-P, so the text of a PV beacon must not depend on the
        // satellite.
        QTest::newRow("Beacon VEX-1")
            << 4 << Satellites::VEX1 << variant(beaconPV()) << "Telemetry 4/4" << golden("beacon_pv.txt");
        // The index counts from zero and the title from one: index 2 of 5 becomes 3/5, and index 0
        // of 3 in the next row becomes 1/3.
        QTest::newRow("Spectrum") << 5 << Satellites::KELP1 << variant(spectrum()) << "Spectrum data 3/5"
                                  << golden("spectrum.txt");
        QTest::newRow("File download") << 7 << Satellites::VEX1 << variant(fileFragment())
                                       << "File download 1/3" << golden("filedownload.txt");
        QTest::newRow("Battery VEX-1, ends with a line feed")
            << 131 << Satellites::VEX1 << variant(battery()) << "VEX-1 - Telemetry 3/3"
            << golden("battery_vex1.txt");

        // These types have a title but no text, and the false variant stands for the absent
        // record. An empty text is still a rendering, unlike the empty optional of the second
        // test.
        QTest::newRow("File info KELP-P") << 6 << Satellites::KELPP << none << "File info" << QString();
        QTest::newRow("File info VEX-1") << 6 << Satellites::VEX1 << none << "File info" << QString();
        QTest::newRow("HAM repeater")
            << 8 << Satellites::KELP1 << variant(HamRepeaterPacket()) << "HAM repeater"
            << "HAM repeater packet";
        // Type 9 shares title and text with type 8, and is rendered even with the satellite unset.
        QTest::newRow("HAM repeater end")
            << 9 << Satellites::UNSET << variant(HamRepeaterPacket()) << "HAM repeater"
            << "HAM repeater packet";
        QTest::newRow("KELP-P Telemetry 1/2")
            << 33 << Satellites::KELPP << none << "KELP-P - Telemetry 1/2" << QString();
        QTest::newRow("KELP-P Telemetry 2/2")
            << 34 << Satellites::KELPP << none << "KELP-P - Telemetry 2/2" << QString();
        QTest::newRow("VEX-1 Telemetry 1/3")
            << 129 << Satellites::VEX1 << none << "VEX-1 - Telemetry 1/3" << QString();
        QTest::newRow("VEX-1 Telemetry 2/3")
            << 130 << Satellites::VEX1 << none << "VEX-1 - Telemetry 2/3" << QString();
    }
    void rendersTitleAndText() {
        QFETCH(int, packetType);
        QFETCH(Satellites, satellite);
        QFETCH(QVariant, packet);
        QFETCH(QString, title);
        QFETCH(QString, text);
        IgnoringSink sink;
        PacketRenderer renderer(sink);
        // The column is an int for easy writing of rows; the renderer takes one byte, so type
        // numbers must stay within 0 to 255.
        const auto rendering = renderer.render(quint8(packetType), satellite, packet);
        QVERIFY(rendering.has_value());
        QCOMPARE(rendering->title, title);
        // Line by line, so that a difference names its line; a missing or
        // extra final line feed shows as a missing or extra empty line.
        QCOMPARE(rendering->text.split(QLatin1Char('\n')), text.split(QLatin1Char('\n')));
    }

    // What no satellite sends, or a record other than the one the type and
    // satellite select, has no rendering at all.
    void rendersNothingForOtherCombinations_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QVariant>("packet");
        const QVariant none(false);
        // The record is the right one for the type, so the unset satellite is the sole reason for
        // the refusal here and in the next two rows.
        QTest::newRow("Telemetry2 without satellite")
            << 2 << Satellites::UNSET << variant(SamplePackets::telemetry2());
        QTest::newRow("Telemetry3 without satellite")
            << 3 << Satellites::UNSET << variant(SamplePackets::telemetry3());
        QTest::newRow("Beacon without satellite")
            << 4 << Satellites::UNSET << variant(SamplePackets::beacon());
        // The same type has a title for KELP-P and VEX-1, but KELP-1 does not send it.
        QTest::newRow("File info from KELP-1") << 6 << Satellites::KELP1 << none;
        // Types from 33 and from 129 belong to one satellite each; the next rows try them with the
        // other one, even with a fitting battery record.
        QTest::newRow("KELP-P type from VEX-1") << 33 << Satellites::VEX1 << none;
        QTest::newRow("VEX-1 type from KELP-P") << 130 << Satellites::KELPP << none;
        QTest::newRow("battery from KELP-P") << 131 << Satellites::KELPP << variant(SamplePackets::battery());
        // 0 and 10 lie directly outside the types 1 to 9 rendered above.
        QTest::newRow("type 0") << 0 << Satellites::KELP1 << none;
        QTest::newRow("type 10") << 10 << Satellites::KELP1 << none;
        // Both record types can be read from the same bytes, but the renderer must go by the
        // stored type and not convert.
        QTest::newRow("KELP-1 computer record for KELP-P")
            << 3 << Satellites::KELPP << variant(SamplePackets::telemetry3());
        QTest::newRow("KELP-P beacon record for KELP-1")
            << 4 << Satellites::KELP1 << variant(SamplePackets::beaconPV());
        // A valid type does not suffice: the false variant holds no spectrum to render.
        QTest::newRow("spectrum without its record") << 5 << Satellites::KELP1 << none;
    }
    void rendersNothingForOtherCombinations() {
        QFETCH(int, packetType);
        QFETCH(Satellites, satellite);
        QFETCH(QVariant, packet);
        IgnoringSink sink;
        PacketRenderer renderer(sink);
        QVERIFY(!renderer.render(quint8(packetType), satellite, packet).has_value());
    }
};

QTEST_GUILESS_MAIN(TestRenderPackets)
#include "tst_renderpackets.moc"
