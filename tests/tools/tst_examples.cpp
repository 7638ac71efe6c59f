/*
 * Rebuilds the packets of the example files from fixed field values and compares them byte for
 * byte with the files in the source tree, then runs the README's shell walkthrough and checks what
 * the tools print. The two tests are tied together by KELP-1's values: the seed 0x12 given to its
 * beacon here is what the walkthrough test expects to read back as the decoder's auth field. A
 * change to a value below therefore needs the matching example file renewed, and for that beacon
 * perhaps the expected output too.
 */
#include "app/SatelliteChanger.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Satellites = SatelliteChanger::Satellites;

// Also the target of the link made in the walkthrough test, so it has to be an absolute path: a
// relative one would be resolved from the temporary folder.
const QString kExamples = QStringLiteral(TIDEWATCH_SOURCE_DIR "/examples");

// The on-board clock 46 days after a restart: a time stamp every time of
// reception admits.
constexpr quint32 kOnBoardSeconds = 4000000;

// An input current of 0 marks a dark panel and zeroes the other electrical values. Otherwise 12 mA
// are lost on the way: 118 mA in at 5100 mV gives 106 mA out at 4100 mV. A nonzero current must be
// at least 12, because the difference is cast to an unsigned type and 11 would become 65535.
k1obc::SolarPanelTelemetry panel(qint16 temperatureC10, quint16 lightMv, quint16 inputMa) {
    k1obc::SolarPanelTelemetry telemetry;
    telemetry.setTimestamp(kOnBoardSeconds - 20);
    telemetry.setTemperature_C10(temperatureC10);
    telemetry.setLightSensorReading_mV(lightMv);
    telemetry.setInputCurrent_mA(inputMa);
    telemetry.setInputVoltage_mV(inputMa ? 5100 : 0);
    telemetry.setOutputCurrent_mA(inputMa ? quint16(inputMa - 12) : 0);
    telemetry.setOutputVoltage_mV(inputMa ? 4100 : 0);
    return telemetry;
}

// Telemetry of the six solar panels, the sunlit ones delivering current.
QByteArray solarPanels(quint8 signatureSeed) {
    k1obc::SolarPanelTelemetryPacket packet;
    packet.setTimestamp(kOnBoardSeconds);
    packet.setBottom(panel(-85, 12, 0));
    packet.setFront(panel(312, 2410, 118));
    packet.setRight(panel(254, 1830, 87));
    packet.setLeft(panel(-12, 95, 0));
    packet.setBack(panel(-140, 8, 0));
    packet.setTop(panel(405, 2895, 141));
    // Ten equal bytes, so the seed can be recognised in printed hex: 0x12 shows as 12 ten times
    // over.
    packet.setSignature(QByteArray(10, char(signatureSeed)));
    return packet.toByteArray();
}

template <typename Beacon> QByteArray beacon(const QString& message, quint8 signatureSeed) {
    Beacon packet;
    packet.setTimestamp(kOnBoardSeconds + 30);
    packet.setMessage(message);
    packet.setSignature(QByteArray(10, char(signatureSeed)));
    return packet.toByteArray();
}

// What each satellite's example file holds: solar panel telemetry and a beacon.
QList<QByteArray> examplePackets(Satellites satellite) {
    switch (satellite) {
    case Satellites::KELPP:
        return {solarPanels(0x21),
                beacon<k1obc::BeaconPacketPV>("KELP-P example beacon from TIDEWATCH", 0x22)};
    case Satellites::VEX1:
        return {solarPanels(0x31),
                beacon<k1obc::BeaconPacketPV>("VEX-1 example beacon from TIDEWATCH", 0x32)};
    // KELP-1 lands here, and so would any satellite without a case of its own.
    default:
        return {solarPanels(0x11), beacon<k1obc::BeaconPacket>("KELP-1 example beacon from TIDEWATCH", 0x12)};
    }
}

// The first shell block after the heading.
QString shellBlockAfter(const QString& text, const QString& heading) {
    // The 6 is the length of the opening fence with its newline: a fence at 100 closed at 150
    // yields the 44 characters from 106. A missing heading or fence gives an empty string; the
    // searches may then run from a meaningless position, but their result is dropped.
    const int at = text.indexOf(heading);
    const int start = text.indexOf(QStringLiteral("```sh\n"), at);
    const int end = text.indexOf(QStringLiteral("```\n"), start + 6);
    return at < 0 || start < 0 || end < 0 ? QString() : text.mid(start + 6, end - start - 6);
}

} // namespace

class TestExamples : public QObject {
    Q_OBJECT

private slots:
    // The example packets are what the project's own records encode.
    void packetFilesHoldTheEncodedRecords_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QString>("file");
        QTest::newRow("KELP-1") << Satellites::KELP1 << "kelp1-packets.txt";
        QTest::newRow("KELP-P") << Satellites::KELPP << "kelpp-packets.txt";
        QTest::newRow("VEX-1") << Satellites::VEX1 << "vex1-packets.txt";
    }

    void packetFilesHoldTheEncodedRecords() {
        QFETCH(Satellites, satellite);
        QFETCH(QString, file);
        QByteArray expected;
        // One packet a line in upper case, the last line ended too. The file is read without
        // newline translation, so a carriage return or a missing final newline fails the
        // comparison.
        for (const QByteArray& packet : examplePackets(satellite))
            expected += packet.toHex().toUpper() + '\n';
        QFile examples(kExamples + QLatin1Char('/') + file);
        QVERIFY(examples.open(QIODevice::ReadOnly));
        QCOMPARE(examples.readAll(), expected);
    }

    // The README's walkthrough, run exactly as printed with the built tools
    // on the PATH, in a folder where examples/ is the checkout's.
    void readmeWalkthroughRunsAsPrinted() {
        QFile readme(QStringLiteral(TIDEWATCH_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString script = shellBlockAfter(QString::fromUtf8(readme.readAll()), "### Walkthrough");
        // Stops an empty or wrong block here, since bash would run an empty script with status 0.
        QVERIFY(script.contains("tidewatch-sim") && script.contains("tidewatch-predict"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::link(kExamples, dir.filePath("examples")));
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList path;
        for (const char* tool : {"tidewatch-decode", "tidewatch-sim", "tidewatch-predict"})
            path << QStringLiteral(TIDEWATCH_BINARY_DIR "/tools/") + tool;
        // The built tools come first so that they win over installed ones; the inherited folders
        // stay for the other commands of the script.
        environment.insert("PATH", path.join(':') + ':' + environment.value("PATH"));
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(dir.path());
        // Without pipefail a tool failing on the left of a pipe would go unnoticed, as only the
        // last command's status would count for -e.
        shell.start("bash", {"-e", "-o", "pipefail", "-c", script});
        QVERIFY(shell.waitForFinished(120000));
        const QString out = QString::fromUtf8(shell.readAllStandardOutput());
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0, qPrintable(err));
        // Both packets decoded from the recording, then again from the log.
        // KELP-1's beacon is the last of its four telemetry packets.
        QCOMPARE(out.count(" | Telemetry 4/4 | RA128 | KELP-1 | auth 12121212121212121212 ---"), 1);
        // The quoted key matches the JSON form only, so the text line counted above cannot add to
        // these counts.
        QCOMPARE(out.count("\"type\":\"Telemetry 4/4\""), 1);
        QCOMPARE(out.count("\"type\":\"Telemetry 1/4\""), 1);
        QVERIFY2(err.contains("downlink found at "), qPrintable(err));
        QVERIFY(out.contains("AOS") && out.contains("duration"));
    }
};

QTEST_GUILESS_MAIN(TestExamples)
#include "tst_examples.moc"
