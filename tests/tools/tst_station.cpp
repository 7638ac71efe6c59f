#include "frontends/simulation/DownlinkFrameBuilder.h"
#include "frontends/simulation/PassSimulation.h"
#include "gnd/GndLinkProtocol.h"
#include "tests/frontends/tst_rtltcpsource/RtlTcpTestServer.h"
#include "tests/gnd/tst_gndconnection/GroundStationTestServer.h"
#include "tests/tracking/tst_serialporthandler/PtyPair.h"
#include "tests/upload/tst_uploadworker/CollectionServerStandIn.h"
#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/Propagator.h"
#include "tracking/TwoLineElements.h"
#include "tracking/station/CatCommands.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>
#include <random>

namespace {

constexpr int kTimeoutMs = 30000;

// A HAM repeater packet (type 8, 256 bytes: RA256 carries it whole) stamped
// 1000 s after the epoch, which the decoder's plausibility test admits.
std::vector<std::uint8_t> hamRepeaterPacket() {
    std::mt19937 random(23);
    std::vector<std::uint8_t> packet(256);
    for (auto& byte : packet)
        byte = static_cast<std::uint8_t>(random());
    packet[0] = 8;
    const std::uint32_t timestamp = 1000;
    for (int i = 0; i < 4; ++i)
        packet[std::size_t(1 + i)] = static_cast<std::uint8_t>(timestamp >> (8 * i));
    return packet;
}

QString hex(const std::vector<std::uint8_t>& bytes) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex().toUpper());
}

// The station of the tracking tests' settings: 47.5 N, 19.0 E, 100 m.
const StationPosition kStation{47.5, -19.0, 100.0};
constexpr long kCatalogueNumber = 99990;

std::string withChecksum(const QString& line) {
    const std::string text = line.toStdString();
    return text + char('0' + TwoLineElements::checksum(text));
}

// A low orbit with its epoch now, turned (ascending node and mean anomaly)
// so that the satellite is in view and moving fast along the line of sight:
// the Doppler shift is large while the test runs.
std::pair<std::string, std::string> elementsInViewNow() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const double epochDay = now.date().dayOfYear() + now.time().msecsSinceStartOfDay() / 86400000.0;
    const auto lines = [&](double node, double anomaly) {
        return std::make_pair(
            withChecksum(
                QString::asprintf("1 %05ldU 26001A   %02d%012.8f  .00000000  00000-0  00000-0 0  999",
                                  kCatalogueNumber, now.date().year() % 100, epochDay)),
            withChecksum(QString::asprintf("2 %05ld  51.6400 %8.4f 0006000  90.0000 %8.4f 15.50000000    1",
                                           kCatalogueNumber, node, anomaly)));
    };
    const double inTenSeconds = DayNumber::fromUnixMs(now.toMSecsSinceEpoch() + 10000);
    double bestRate = 0.0;
    std::pair<std::string, std::string> best;
    for (double node = 0.0; node < 360.0; node += 4.0) {
        for (double anomaly = 0.0; anomaly < 360.0; anomaly += 4.0) {
            const auto candidate = lines(node, anomaly);
            Propagator propagator;
            propagator.setElements(TwoLineElements::parse(candidate.first, candidate.second));
            propagator.setStation(kStation);
            if (!propagator.prepare() || !propagator.calculate(inTenSeconds))
                continue;
            const Propagator::Position& p = propagator.position();
            if (p.elevationDeg > 15.0 && std::fabs(p.rangeRateKmPerS) > bestRate) {
                bestRate = std::fabs(p.rangeRateKmPerS);
                best = candidate;
            }
        }
    }
    return best;
}

} // namespace

// The headless station as an operator starts it: the settings in the user's
// configuration folder, devices on the loopback address, packets read from
// its standard output and its files.
class TestStation : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The window's store: KELP-1 chosen, 2 ppm and 30 dB for the dongle.
        QVERIFY(store(
            {{"Misc/satelliteIndex", 0}, {"SDR/PPM", 200}, {"SDR/gain", 30}, {"SDR/offsets", "0,0,0"}}));
    }

    void cleanup() {
        if (m_station.state() != QProcess::NotRunning) {
            m_station.kill();
            m_station.waitForFinished();
        }
        m_dir.reset();
    }

    // A generated KELP-1 pass served by an rtl_tcp server: the sync packet
    // and the frame at 5000 bit/s it announces come out as JSON lines and go
    // to the packet log; the server was programmed with the settings' values.
    void decodesAPassFromAnRtlTcpServer() {
        RtlTcpTestServer server(generatedPass(), true, std::numeric_limits<std::size_t>::max());

        start({"--rtl-tcp", QStringLiteral("127.0.0.1:%1").arg(server.port())});
        QVERIFY2(waitForPackets(2), qPrintable(m_err));
        QCOMPARE(m_packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        QCOMPARE(m_packets.at(0).value("source").toString(), QStringLiteral("SDR 1250 BPS"));
        QCOMPARE(m_packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(m_packets.at(1).value("source").toString(), QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(m_packets.at(1).value("satellite").toString(), QStringLiteral("KELP-1"));
        QCOMPARE(m_packets.at(1).value("decoded").toString(), hex(hamRepeaterPacket()));
        QCOMPARE(terminate(), 0);

        // The packet log keeps the received frames; sync packets are not among them.
        const QStringList log = readAll("logs/kelp1_packets.txt").split('\n', Qt::SkipEmptyParts);
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains("\tSource: SDR 5000 BPS\tENCODED data: "), qPrintable(log.first()));
        // The teardown closed the connection.
        QTRY_VERIFY_WITH_TIMEOUT(server.clientLeft, kTimeoutMs);
        const auto sent = [&](rtltcp::Command command) {
            for (const rtltcp::CommandMessage& message : server.commands) {
                if (message.command == command)
                    return qint64(message.parameter);
            }
            return qint64(-1);
        };
        QCOMPARE(sent(rtltcp::Command::SetFrequency), qint64(437332500));
        QCOMPARE(sent(rtltcp::Command::SetGain), qint64(300));
        QCOMPARE(sent(rtltcp::Command::SetFrequencyCorrection), qint64(2));
    }

    // A recording plays at its own pace and its end ends the run.
    void decodesARecordingAndEndsWithIt() {
        const std::vector<std::uint8_t> iq = generatedPass();
        QVERIFY(write(m_dir->filePath("pass.iq"),
                      QByteArray(reinterpret_cast<const char*>(iq.data()), int(iq.size()))));
        start({"--iq", "pass.iq"});
        QVERIFY(m_station.waitForFinished(kTimeoutMs));
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        QVERIFY(waitForPackets(2));
        QCOMPARE(m_packets.size(), 2);
        QCOMPARE(m_packets.at(1).value("decoded").toString(), hex(hamRepeaterPacket()));
        QVERIFY(m_err.contains("Station: the recording has ended"));
    }

    // Frame lines from a ground-station server: the station announces the
    // sync mode, decodes the sync packet, tells the server the announced
    // rate and length, and decodes the frame that follows.
    void decodesFramesFromAGroundStationServer() {
        GroundStationTestServer server;
        start({"--satellite", "kelp1", "--gnd", QStringLiteral("127.0.0.1:%1").arg(server.port())});
        deliverPass(server);
        QCOMPARE(terminate(), 0);
        QVERIFY(m_err.contains("Station: ending the run with status 0"));
        // Not uploaded (no --upload), and not lost: the packet waits for the next run.
        QString pending;
        for (const QFileInfo& file : QDir(m_dir->filePath("pending_uploads")).entryInfoList(QDir::Files))
            pending += readAll("pending_uploads/" + file.fileName());
        QVERIFY2(pending.contains(hex(hamRepeaterPacket()), Qt::CaseInsensitive), qPrintable(pending));
    }

    // Packet lines from the serial packet receiver on a pseudo-terminal: the
    // receiver is told the rate the sync packet announces, and the frame
    // that follows comes out with the receiver's source.
    void decodesLinesFromTheSerialReceiver() {
        QVERIFY(store({{"Radio/baudRate", 115200}}));
        PtyPair receiver;
        QVERIFY(receiver.start());
        start({"--satellite", "kelp1", "--serial-receiver", receiver.nearPath()});
        QVERIFY2(QTest::qWaitFor([&] { return receiver.received.contains("d001250\n"); }, kTimeoutMs),
                 qPrintable(readStandardError() + receiver.received));

        const DownlinkFrameBuilder builder(SatelliteChanger::Satellites::KELP1);
        receiver.writeToNear((hex(builder.syncPacket(3, 4)) + " -105\r\n").toLatin1());
        QVERIFY2(QTest::qWaitFor([&] { return receiver.received.contains("d005000\n"); }, kTimeoutMs),
                 receiver.received.constData());
        receiver.writeToNear((hex(builder.codedFrame(4, hamRepeaterPacket())) + "  -98\r\n").toLatin1());
        QVERIFY2(waitForPackets(2), qPrintable(m_err));
        QCOMPARE(m_packets.at(0).value("source").toString(), QStringLiteral("KELPRADIO 1250 BPS"));
        QCOMPARE(m_packets.at(1).value("source").toString(), QStringLiteral("KELPRADIO 5000 BPS"));
        QCOMPARE(m_packets.at(1).value("decoded").toString(), hex(hamRepeaterPacket()));
        QCOMPARE(terminate(), 0);
    }

    // With --upload the station logs in with the stored user and the
    // password file, and uploads at the stored threshold of one packet to
    // the collection server of the settings, trusting its private authority.
    void uploadsToTheCollectionServer() {
        CollectionServerStandIn collection;
        QVERIFY(collection.start(m_dir->filePath("unused/")));
        collection.server.answer(CollectionServerStandIn::kBulk,
                                 {200, CollectionServerStandIn::plainResults(1), {}});
        QVERIFY(store({{"Upload/collectionServerUrl", collection.config.baseUrl.toString()},
                       {"Upload/username", "station"},
                       {"Upload/automaticUploadFrequency", 1}}));
        const QString authority = m_dir->filePath("authority.pem");
        const QString password = m_dir->filePath("password");
        QVERIFY(write(authority, collection.server.certificate().toPem()) && write(password, "s3cret\n"));

        GroundStationTestServer server;
        start({"--satellite", "kelp1", "--gnd", QStringLiteral("127.0.0.1:%1").arg(server.port()), "--upload",
               "--upload-password-file", password, "--upload-ca-file", authority});
        deliverPass(server);
        const auto bulk = [&] {
            for (const HttpsTestServer::Request& request : collection.server.requests()) {
                if (request.path == CollectionServerStandIn::kBulk)
                    return request.body;
            }
            return QByteArray();
        };
        QVERIFY2(QTest::qWaitFor([&] { return !bulk().isEmpty(); }, kTimeoutMs),
                 qPrintable(readStandardError()));
        QVERIFY(bulk().contains(hex(hamRepeaterPacket()).toLatin1()));
        const HttpsTestServer::Request& login = collection.server.requests().first();
        QCOMPARE(login.path, QByteArray(CollectionServerStandIn::kTokens));
        QCOMPARE(login.headers.value("authorization"), "Basic " + QByteArray("station:s3cret").toBase64());
        QCOMPARE(terminate(), 0);
    }

    // Tracking a pass from the stored station and the element set in the
    // manual file: a TS-2000 on a
    // pseudo-terminal is tuned to the base frequency plus the Doppler shift
    // of the moment, less the radio's mode offset, and a G-5500 on another
    // is turned towards the satellite.
    void tracksAPassWithRadioAndRotator() {
        const auto elements = elementsInViewNow();
        QVERIFY(!elements.first.empty());
        QVERIFY(QDir(m_dir->path()).mkpath("tle"));
        QVERIFY(write(m_dir->filePath("tle/manual.txt"),
                      QByteArray("TEST\n") + elements.first.c_str() + '\n' + elements.second.c_str() + '\n'));
        QVERIFY(store({{"Tracking/satelliteId", qlonglong(kCatalogueNumber)},
                       {"Tracking/stationLat", "47,50000"},
                       {"Tracking/stationLon", "-19,00000"},
                       {"Tracking/stationElev", 100},
                       {"Radio/baudRate", 9600},
                       {"Rotator/baudRate", 4800}}));
        PtyPair radio;
        PtyPair rotator;
        QVERIFY(radio.start() && rotator.start());

        start({"--satellite", "kelp1", "--track", "--manual-elements", "--radio",
               "ts2000:" + radio.nearPath(), "--rotator", "g5500:" + rotator.nearPath()});
        const QRegularExpression setFrequency(QStringLiteral("FA(\\d{11});"));
        const QRegularExpression setPosition(QStringLiteral("W(\\d{3}) (\\d{3})\r\n"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return setFrequency.match(radio.received).hasMatch() &&
                                setPosition.match(rotator.received).hasMatch();
                     },
                     kTimeoutMs),
                 qPrintable(readStandardError() + radio.received + rotator.received));
        const QDateTime arrival = QDateTime::currentDateTimeUtc();
        const double tunedHz = setFrequency.match(radio.received).captured(1).toDouble() - cat::kModeOffsetHz;
        const QRegularExpressionMatch position = setPosition.match(rotator.received);
        const int azimuthDeg = position.captured(1).toInt();
        const int elevationDeg = position.captured(2).toInt();

        // The shift and the direction of some moment between the start and
        // the commands' arrival.
        Propagator propagator;
        propagator.setElements(TwoLineElements::parse(elements.first, elements.second));
        propagator.setStation(kStation);
        QVERIFY(propagator.prepare());
        double nearestHz = 1e9;
        double shiftHz = 0.0;
        double nearestDeg = 360.0;
        for (qint64 ms = arrival.toMSecsSinceEpoch() - kTimeoutMs; ms <= arrival.toMSecsSinceEpoch();
             ms += 100) {
            QVERIFY(propagator.calculate(DayNumber::fromUnixMs(ms)));
            const Propagator::Position& p = propagator.position();
            const double expectedHz = DopplerShift::at(p.rangeRateKmPerS, 437345000.0).downlinkHz;
            if (std::fabs(expectedHz - tunedHz) < nearestHz) {
                nearestHz = std::fabs(expectedHz - tunedHz);
                shiftHz = expectedHz - 437345000.0;
            }
            nearestDeg =
                std::min(nearestDeg, std::max(std::fabs(std::remainder(p.azimuthDeg - azimuthDeg, 360.0)),
                                              std::fabs(p.elevationDeg - elevationDeg)));
        }
        QVERIFY2(nearestHz < 20.0, qPrintable(QString::number(tunedHz, 'f', 0)));
        QVERIFY2(std::fabs(shiftHz) > 1000.0, qPrintable(QString::number(shiftHz)));
        QVERIFY2(nearestDeg <= 1.0, qPrintable(position.captured(0)));
        QCOMPARE(terminate(), 0);
    }

    // Without --keep-going a device that cannot be reached ends the run with 1.
    void aFailedDeviceEndsTheRun() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        start({"--rtl-tcp", QStringLiteral("127.0.0.1:%1").arg(port)});
        QVERIFY(m_station.waitForFinished(kTimeoutMs));
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 1);
        QVERIFY(readStandardError().contains("Station: the SDR failed"));
    }

    // With --keep-going the failure is logged, the device is to be tried
    // again, and the run goes on until its end.
    void keepGoingOutlivesAFailedDevice() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        start({"--rtl-tcp", QStringLiteral("127.0.0.1:%1").arg(port), "--keep-going", "--duration", "3"});
        QVERIFY(m_station.waitForFinished(kTimeoutMs));
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        QVERIFY2(readStandardError().contains("Station: retrying the SDR in 30 s"), qPrintable(m_err));
    }

    void durationEndsTheRun() {
        start({"--duration", "1"});
        QVERIFY(m_station.waitForFinished(kTimeoutMs));
        QCOMPARE(m_station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_station.exitCode(), 0);
        QVERIFY(QFileInfo(m_dir->filePath("logs")).isDir());
        QVERIFY(QFileInfo(m_dir->filePath("downloads")).isDir());
    }

    void badOptionsAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("two SDR sources")
            << QStringList{"--sdr", "0", "--iq", "pass.iq"} << "are alternatives";
        QTest::newRow("unknown satellite") << QStringList{"--satellite", "kelp2"} << "kelp1, kelpp or vex1";
        QTest::newRow("address without port") << QStringList{"--gnd", "localhost"} << "--gnd needs HOST:PORT";
        QTest::newRow("port out of range") << QStringList{"--rtl-tcp", "localhost:70000"} << "HOST:PORT";
        QTest::newRow("unknown radio") << QStringList{"--track", "--radio", "ft1000:/dev/ttyS0"} << "ft817";
        QTest::newRow("radio without tracking") << QStringList{"--radio", "ft817:/dev/ttyS0"} << "--track";
        QTest::newRow("password file without upload")
            << QStringList{"--upload-password-file", "password"} << "apply to --upload only";
        QTest::newRow("authority file without a certificate")
            << QStringList{"--upload", "--upload-ca-file", "no-such.pem"} << "no certificate in no-such.pem";
        QTest::newRow("manual elements without tracking")
            << QStringList{"--manual-elements"} << "--track only";
        QTest::newRow("no duration") << QStringList{"--duration", "0"} << "above 0";
        QTest::newRow("unknown option") << QStringList{"--fast"} << "Unknown option 'fast'";
    }

    void badOptionsAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        start(arguments);
        QVERIFY(m_station.waitForFinished(kTimeoutMs));
        QCOMPARE(m_station.exitCode(), 2);
        QVERIFY2(readStandardError().contains(message), qPrintable(m_err));
        // Refused before anything is made.
        QVERIFY(!QFileInfo::exists(m_dir->filePath("logs")));
    }

private:
    // A KELP-1 pass at 5000 bit/s in RA256 as a dongle would deliver it: its
    // signal 12500 Hz above the frequency the dongle is tuned to.
    static std::vector<std::uint8_t> generatedPass() {
        PassSettings pass;
        pass.satellite = SatelliteChanger::Satellites::KELP1;
        pass.rateBps = 5000;
        pass.mode = 4;
        pass.signal.carrier.offsetHz = 12500.0;
        pass.signal.ebN0Db = 12.0;
        pass.signal.noiseSeed = 3;
        pass.signal.preambleBits = 16;
        return simulatePass(pass, {hamRepeaterPacket()});
    }

    bool store(const QList<QPair<QString, QVariant>>& values) {
        QSettings settings(m_dir->filePath(".config/KELP-1 Team/TIDEWATCH.conf"), QSettings::IniFormat);
        for (const auto& value : values)
            settings.setValue(value.first, value.second);
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    static bool write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Frame lines as the server delivers them: the station announces the
    // sync mode, decodes the sync packet, tells the server the announced
    // rate and length, and decodes the frame that follows.
    void deliverPass(GroundStationTestServer& server) {
        QVERIFY2(server.waitForConnections(1), qPrintable(readStandardError()));
        const QByteArray syncMode = *gndlink::dataRateMessage(1250) + gndlink::packetLengthMessage(70);
        QCOMPARE(server.takeReceived(syncMode.size()), syncMode);

        const DownlinkFrameBuilder builder(SatelliteChanger::Satellites::KELP1);
        server.send(hex(builder.syncPacket(3, 4)).toLatin1() + " RSSI -97 a b c d e f\n");
        const std::vector<std::uint8_t> frame = builder.codedFrame(4, hamRepeaterPacket());
        const QByteArray announced =
            *gndlink::dataRateMessage(5000) + gndlink::packetLengthMessage(std::uint32_t(frame.size()));
        QCOMPARE(server.takeReceived(announced.size()), announced);
        server.send(hex(frame).toLatin1() + "\n");
        QVERIFY2(waitForPackets(2), qPrintable(m_err));
        QCOMPARE(m_packets.at(0).value("type").toString(), QStringLiteral("TX Sync"));
        QCOMPARE(m_packets.at(1).value("type").toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(m_packets.at(1).value("decoded").toString(), hex(hamRepeaterPacket()));
    }

    void start(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", m_dir->path());
        environment.insert("XDG_CONFIG_HOME", m_dir->filePath(".config"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_station.setProcessEnvironment(environment);
        m_station.setWorkingDirectory(m_dir->path());
        m_packets.clear();
        m_out.clear();
        m_err.clear();
        m_station.start(QStringLiteral(TIDEWATCH_STATION_TOOL), arguments);
        QVERIFY(m_station.waitForStarted(kTimeoutMs));
    }

    QString readStandardError() {
        m_err += QString::fromUtf8(m_station.readAllStandardError());
        return m_err;
    }

    bool waitForPackets(int count) {
        const bool enough = QTest::qWaitFor(
            [&] {
                m_out += m_station.readAllStandardOutput();
                readStandardError();
                return m_out.count('\n') >= count || m_station.state() == QProcess::NotRunning;
            },
            kTimeoutMs);
        for (const QByteArray& line : m_out.split('\n')) {
            if (!line.isEmpty())
                m_packets << QJsonDocument::fromJson(line).object();
        }
        return enough && m_packets.size() >= count;
    }

    // SIGTERM, then the exit status of a normal end (-1 for none).
    int terminate() {
        ::kill(pid_t(m_station.processId()), SIGTERM);
        if (!m_station.waitForFinished(kTimeoutMs) || m_station.exitStatus() != QProcess::NormalExit)
            return -1;
        m_out += m_station.readAllStandardOutput();
        readStandardError();
        return m_station.exitCode();
    }

    QString readAll(const QString& path) const {
        QFile file(m_dir->filePath(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_station;
    QByteArray m_out;
    QString m_err;
    QList<QJsonObject> m_packets;
};

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
