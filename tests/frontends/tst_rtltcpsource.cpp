/*
 * Tests the rtl_tcp client from its byte encoding up to a whole reception. A local test server
 * plays a recording or stays silent and logs the commands it gets, while SDRThread reads from it
 * through an RtlTcpSource. The thread is started and its devices refreshed before startReading,
 * and the outcome comes back as signals or as the server's state, which the tests wait for.
 */
#include "frontends/SDRThread.h"
#include "frontends/simulation/SignalGenerator.h"
#include "frontends/sources/RtlTcpSource.h"
#include "tst_rtltcpsource/RtlTcpTestServer.h"

#include <QSignalSpy>
#include <QtTest>

#include <random>

namespace {

// Sets only the port and leaves the other settings at their defaults. The caller's SDRThread takes
// ownership of the source.
std::unique_ptr<SampleSource> networkSource(quint16 port) {
    RtlTcpSourceSettings settings;
    settings.port = port;
    return std::make_unique<RtlTcpSource>(settings);
}

} // namespace

class TestRtlTcpSource : public QObject {
    Q_OBJECT

private slots:
    // The type has to be registered before Qt can carry it in a queued signal between threads.
    void initTestCase() { qRegisterMetaType<std::complex<float>>(); }

    void commandEncodingIsBigEndian() {
        const auto bytes =
            rtltcp::encodeCommand({rtltcp::Command::SetFrequencyCorrection, std::uint32_t(-3)});
        // One command byte, then the parameter with its high byte first: -3 as an unsigned 32-bit
        // number is FFFFFFFD.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 5),
                 QByteArray::fromHex("05FFFFFFFD"));
        const auto header = rtltcp::decodeHeader(rtltcp::encodeHeader({true, 5, 29}).data());
        QVERIFY(header.valid);
        QCOMPARE(header.tunerType, 5u);
        QCOMPARE(header.gainCount, 29u);
    }

    void servedRecordingIsDemodulated() {
        std::mt19937 random(9);
        std::vector<std::uint8_t> frame(260);
        for (auto& byte : frame) {
            byte = static_cast<std::uint8_t>(random());
        }
        SignalGeneratorSettings settings;
        // The same offset goes to newBaseFrequenciesSlot below; the two have to agree for the
        // burst to be received.
        settings.carrier.offsetHz = -12500.0;
        settings.ebN0Db = 20.0;
        SignalGenerator generator(settings);
        generator.addGap(0.05);
        generator.addBurst(2500.0, frame);
        generator.addGap(0.05);
        RtlTcpTestServer server(generator.toIq(), true, 5);

        SDRThread thread(networkSource(server.port()));
        thread.start();
        thread.refreshSdrDevices();
        thread.newBaseFrequenciesSlot(437162500, -12500);
        // The spies are attached before reading starts, so that no early signal is missed.
        QSignalSpy frames(&thread, &SDRThread::decodablePacketReceivedSignal);
        QSignalSpy disconnected(&thread, &SDRThread::sdrDisconnected);
        QTest::ignoreMessage(QtWarningMsg, "Error during SDR reading!");
        thread.startReading(0, -3.0, 40, false);
        // The server hangs up after its recording.
        QVERIFY(disconnected.wait(10000));

        const QString expected = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(frame.data()), 260).toHex().toUpper());
        QStringList received;
        for (const auto& arguments : frames) {
            // Other data rates can report frames from the same samples, so only those of the 2500
            // bit/s source count.
            if (arguments.at(1).toString() == QStringLiteral("SDR 2500 BPS")) {
                received << arguments.at(2).toString();
            }
        }
        // Exactly one frame: the closing gap of 0.05 s lasts 125 bits, about 15 bytes, so the next
        // candidate length of 333 bytes is never filled.
        QCOMPARE(received, QStringList{expected});

        using C = rtltcp::Command;
        // The order counts, as the lists are compared by position. The gain of 40 passed to
        // startReading arrives as 400, and the correction of -3.0 as the two's complement of 3.
        const std::vector<std::pair<C, std::uint32_t>> expectedCommands = {
            {C::SetFrequency, 437162500},
            {C::SetSampleRate, 250000},
            {C::SetGainMode, 1},
            {C::SetGain, 400},
            {C::SetFrequencyCorrection, std::uint32_t(-3)}};
        QCOMPARE(server.commands.size(), expectedCommands.size());
        for (std::size_t i = 0; i < expectedCommands.size(); ++i) {
            QCOMPARE(server.commands[i].command, expectedCommands[i].first);
            QCOMPARE(server.commands[i].parameter, expectedCommands[i].second);
        }
    }

    void stopEndsReadFromSilentServer() {
        // Header and settings, then no samples at all: the read must still
        // notice the stop.
        RtlTcpTestServer server({}, true, 1000);
        SDRThread thread(networkSource(server.port()));
        thread.start();
        thread.refreshSdrDevices();
        thread.startReading(0, 0.0, 0, false);
        // Waiting for the settings makes sure that the client has connected before it is told to
        // stop.
        QTRY_COMPARE(server.commands.size(), std::size_t(3));
        thread.stopReading();
        QTRY_VERIFY(server.clientLeft);
    }

    void foreignServerCannotConnect() {
        // The second argument is false here and true in the other tests; the client then has to
        // report that it cannot connect.
        RtlTcpTestServer server({}, false, 0);
        SDRThread thread(networkSource(server.port()));
        thread.start();
        thread.refreshSdrDevices();
        QSignalSpy cannotConnect(&thread, &SDRThread::cannotConnectToSDRSignal);
        thread.startReading(0, 0.0, 0, false);
        QVERIFY(cannotConnect.wait(10000));
    }
};

QTEST_GUILESS_MAIN(TestRtlTcpSource)
#include "tst_rtltcpsource.moc"
