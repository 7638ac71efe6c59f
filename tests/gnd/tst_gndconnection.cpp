/*
 * Runs the ground-station link against a TCP server inside the test and checks both directions:
 * the rate and length messages the link writes, and the packets it signals for hex lines it reads.
 * The server accepts and reads only while a wait runs the event loop, so the tests wait for a byte
 * count, a signal or a log message before they compare. Most tests begin with connectLink(), which
 * consumes the opening messages so that the server's buffer starts empty.
 */
#include "gnd/GNDConnection.h"
#include "tst_gndconnection/GroundStationTestServer.h"
#include "tst_gndconnection/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A fresh link announces this pair on connecting, and a link that meets a badly sized line sends
// it again. The second message stands for a packet length of 70 bytes.
const QByteArray kSyncModeMessages = "b\ni0070\n";

// A frame line spends two hex digits on each byte, so 70 bytes make 140 characters.
QString frameText(int bytes) {
    return QString(2 * bytes, QLatin1Char('A'));
}

} // namespace

// The link against a server on the loopback address that the test plays.
class TestGNDConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<GroundStationTestServer> m_server;
    // Declared after the server, so it is also destroyed before it.
    std::unique_ptr<GNDConnection> m_link;

    // Connects a fresh link and takes the rate and length messages it sends first.
    void connectLink(uint packetLengthBytes) {
        m_server = std::make_unique<GroundStationTestServer>();
        m_link = std::make_unique<GNDConnection>();
        m_link->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
        QVERIFY(m_server->waitForConnections(1));
        // Taking these bytes here matters: later calls of takeReceived() would otherwise return
        // them in place of the message under test.
        QCOMPARE(m_server->takeReceived(kSyncModeMessages.size()), kSyncModeMessages);
        m_link->setPacketLength(packetLengthBytes);
        // The length is filled with zeros to at least four digits: 3 becomes i0003, while 12345
        // keeps all five.
        const QByteArray lengthMessage =
            QStringLiteral("i%1\n").arg(packetLengthBytes, 4, 10, QLatin1Char('0')).toLatin1();
        QCOMPARE(m_server->takeReceived(lengthMessage.size()), lengthMessage);
    }

    // Joins the frame text and the signal strength of each packet, as in "0A1B2C rssi -97", so
    // that one list comparison checks content, number and order.
    static QStringList framesOf(const QSignalSpy& spy) {
        QStringList frames;
        for (const auto& arguments : spy) {
            frames
                << QStringLiteral("%1 rssi %2").arg(arguments.at(2).toString()).arg(arguments.at(3).toInt());
        }
        return frames;
    }

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included. The
    // link goes first, so it does not live on without its server.
    void cleanup() {
        m_link.reset();
        m_server.reset();
    }

    void announcesStoredRateAndLengthOnConnect() {
        GroundStationTestServer server;
        GNDConnection link;
        QSignalSpy connectedChanges(&link, &GNDConnection::isConnectedChanged);
        QSignalSpy rates(&link, &GNDConnection::newDatarate);
        // Before a connection exists the values are only stored, yet newDatarate is already
        // emitted.
        link.setDatarate(5000);
        link.setPacketLength(522);
        QCOMPARE(rates.size(), 1);
        QVERIFY(!link.isConnected());

        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForConnections(1));
        // The rate 5000 travels as the letter d and the length 522 as i0522, which makes 2 + 6 = 8
        // bytes.
        QCOMPARE(server.takeReceived(8), QByteArray("d\ni0522\n"));
        QVERIFY(link.isConnected());
        QVERIFY(connectedChanges.size() >= 2); // host lookup or connecting, then connected
    }

    void writesRateAndLengthMessages() {
        connectLink(70);
        // The link already has this length, but setting it again must still send the message.
        m_link->setPacketLength(70);
        QCOMPARE(m_server->takeReceived(6), QByteArray("i0070\n"));
        m_link->setPacketLength(12345);
        QCOMPARE(m_server->takeReceived(7), QByteArray("i12345\n"));
        m_link->setDatarate(125000);
        QCOMPARE(m_server->takeReceived(2), QByteArray("h\n"));

        QSignalSpy rates(m_link.get(), &GNDConnection::newDatarate);
        QTest::ignoreMessage(
            QtWarningMsg,
            "Invalid TXDR in SETCOM/FileDownloadRequest - did not send new TXDR to ground station!");
        // 9600 has no letter, so nothing is written, but newDatarate still reports the value that
        // was asked for.
        m_link->setDatarate(9600);
        QCOMPARE(rates.size(), 1);
        QCOMPARE(rates.at(0).at(0).toUInt(), 9600u);
        // Nothing went out before the next message.
        m_link->setPacketLength(3);
        // TCP keeps the order of bytes, so anything written for 9600 would arrive ahead of i0003
        // and break this comparison.
        QCOMPARE(m_server->takeReceived(6), QByteArray("i0003\n"));
    }

    // Each row gives the packet length, the raw bytes from the server and the frames expected from
    // them. An empty warning means that the link keeps its length and stays quiet; otherwise the
    // row expects that single warning and the fall back to 70 bytes.
    void handlesFrameLines_data() {
        QTest::addColumn<uint>("packetLengthBytes");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("warning");

        QTest::newRow("plain") << 3u << QByteArray("0A1B2C\n") << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("case kept") << 3u << QByteArray("0a1b2c\n") << QStringList{"0a1b2c rssi 0"}
                                   << QString();
        // With nine fields the third one is read as signal strength. The rows with eight and three
        // fields show that a shorter line still gives its frame, but with strength 0.
        QTest::newRow("nine fields") << 3u << QByteArray("0A1B2C RSSI -97 a b c d e f\n")
                                     << QStringList{"0A1B2C rssi -97"} << QString();
        QTest::newRow("eight fields")
            << 3u << QByteArray("0A1B2C RSSI -97 a b c d e\n") << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("three fields")
            << 3u << QByteArray("0A1B2C RSSI -97\n") << QStringList{"0A1B2C rssi 0"} << QString();
        // The double space makes an empty second field. If it counts, there are nine fields and
        // the third is the word RSSI; if not, there are eight. Either way the strength is 0.
        QTest::newRow("empty field") << 3u << QByteArray("0A1B2C  RSSI -97 a b c d e\n")
                                     << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("rssi not a number")
            << 3u << QByteArray("0A1B2C RSSI x a b c d e f\n") << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("carriage return and tabs")
            << 3u << QByteArray("\t0A1B2C \r\n") << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("status and empty lines")
            << 3u << QByteArray("log file open 2024.txt\nCTS error 3\n\n \n0A1B2C\n")
            << QStringList{"0A1B2C rssi 0"} << QString();
        // In lower case the line is treated as a frame line, and its first field, cts, has the odd
        // length 3.
        QTest::newRow("status prefix is case-sensitive")
            << 3u << QByteArray("cts error 1\n") << QStringList{}
            << "Invalid message length, should be an even number, but is: 3";
        QTest::newRow("several lines in one read")
            << 3u << QByteArray("0A1B2C\n0D0E0F RSSI 5 1 2 3 4 5 6\n")
            << QStringList{"0A1B2C rssi 0", "0D0E0F rssi 5"} << QString();
        // NUL bytes are removed wherever they stand, so they neither end a line nor count towards
        // its length. The next row has one in the middle of a frame.
        QTest::newRow("NUL between lines") << 3u << QByteArray("0A1B2C\n") + '\0' + '\0' + "0D0E0F\n"
                                           << QStringList{"0A1B2C rssi 0", "0D0E0F rssi 0"} << QString();
        QTest::newRow("NUL within a line") << 3u << QByteArray("0A1B") + '\0' + "2C\n"
                                           << QStringList{"0A1B2C rssi 0"} << QString();
        // 4 of 6 characters: a line that is too short but even is dropped without a warning and
        // leaves the length setting alone, unlike an odd or overlong one.
        QTest::newRow("shorter line dropped")
            << 3u << QByteArray("0A1B\n0A1B2C\n") << QStringList{"0A1B2C rssi 0"} << QString();
        QTest::newRow("138 of 140 dropped") << 70u << (frameText(69) + "\n" + frameText(70) + "\n").toLatin1()
                                            << QStringList{frameText(70) + " rssi 0"} << QString();
        QTest::newRow("odd length") << 3u << QByteArray("ABC\n") << QStringList{}
                                    << "Invalid message length, should be an even number, but is: 3";
        // 71 bytes make 142 characters, two more than the 140 expected for 70 bytes.
        QTest::newRow("142 of 140") << 70u << (frameText(71) + "\n").toLatin1() << QStringList{}
                                    << QStringLiteral(
                                           "Wrong message length ( 142 ) for packet:  \"%1\" expected: 140")
                                           .arg(frameText(71));
    }

    void handlesFrameLines() {
        QFETCH(uint, packetLengthBytes);
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, frames);
        QFETCH(QString, warning);
        connectLink(packetLengthBytes);
        // Starts after connectLink(), so messages from connecting are not counted against the row.
        LogCapture log;
        QSignalSpy packets(m_link.get(), &GNDConnection::decodablePacket);
        QSignalSpy lengths(m_link.get(), &GNDConnection::newPacketLength);

        m_server->send(sent);
        if (warning.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return packets.size() >= frames.size(); }, 10000));
            // A frame line behind them shows that nothing else is still on its way.
            const QString marker = frameText(int(packetLengthBytes));
            m_server->send((marker + "\n").toLatin1());
            // Waits for one packet more than expected. A surplus packet would stand before the
            // marker or in its place and make the list below differ.
            QVERIFY(QTest::qWaitFor([&] { return packets.size() > frames.size(); }, 10000));
            QCOMPARE(framesOf(packets), frames + QStringList{marker + " rssi 0"});
            QCOMPARE(log.messages(QtWarningMsg), QStringList());
            QVERIFY(lengths.isEmpty());
        } else {
            // After a badly sized line the link sends its opening pair again. Waiting for these
            // bytes also ensures that the line has been handled before the log is read.
            QCOMPARE(m_server->takeReceived(kSyncModeMessages.size()), kSyncModeMessages);
            QCOMPARE(log.messages(QtWarningMsg), QStringList{warning});
            QCOMPARE(framesOf(packets), frames);
            QCOMPARE(lengths.size(), 1);
            QCOMPARE(lengths.at(0).at(0).toUInt(), 70u);
        }
        for (const auto& arguments : packets) {
            QCOMPARE(arguments.at(0).toDateTime().timeSpec(), Qt::UTC);
            QCOMPARE(arguments.at(1).toString(), QStringLiteral("GNDConnection"));
        }
    }

    void assemblesLineAcrossReads() {
        connectLink(3);
        LogCapture log;
        QSignalSpy packets(m_link.get(), &GNDConnection::decodablePacket);
        m_server->send("0A1B");
        // The log line proves that the first half was read alone. Without this wait TCP could
        // deliver both halves in one read and the test would not cover the joining.
        QVERIFY(log.waitFor(QtInfoMsg, "could not yet process \"0A1B\""));
        QVERIFY(packets.isEmpty());
        m_server->send("2C\n");
        // wait() counts only signals that come after it starts, so the second condition covers a
        // packet that was already there.
        QVERIFY(packets.wait(10000) || !packets.isEmpty());
        QCOMPARE(framesOf(packets), QStringList{"0A1B2C rssi 0"});
    }

    void dropsEndlessLineAndCarriesOn() {
        connectLink(3);
        LogCapture log;
        QSignalSpy packets(m_link.get(), &GNDConnection::decodablePacket);
        // Twelve pieces make 98304 characters without a line end.
        const QByteArray piece(8192, 'A');
        for (int i = 0; i < 12; ++i) {
            m_server->send(piece);
        }
        QVERIFY(QTest::qWaitFor([&] { return !log.messages(QtWarningMsg).isEmpty(); }, 10000));
        // The rest of the dropped line is no frame line; the next one is.
        m_server->send("AAAA\n0A1B2C\n");
        QVERIFY(QTest::qWaitFor([&] { return !packets.isEmpty(); }, 10000));
        QCOMPARE(framesOf(packets), QStringList{"0A1B2C rssi 0"});
        const QStringList warnings = log.messages(QtWarningMsg);
        // A length warning for the rest of the line would raise this count to two.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().endsWith("received characters without a line end"),
                 qPrintable(warnings.first()));
        // Nothing was written, so dropping the line did not make the link announce a new rate or
        // length.
        QVERIFY(m_server->untaken().isEmpty());
    }

    void reconnectsAfterServerHangsUp() {
        connectLink(3);
        LogCapture log;
        QSignalSpy packets(m_link.get(), &GNDConnection::decodablePacket);
        m_server->hangUp();
        QVERIFY(log.waitFor(QtInfoMsg, "Disconnected from the server"));
        QVERIFY(!m_link->isConnected());

        // Stored while disconnected, sent on the next connection.
        m_link->setDatarate(12500);
        m_link->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
        // The server counts connections over its whole life, so the reconnect is number two.
        QVERIFY(m_server->waitForConnections(2));
        // The length 3 set before the hang-up is kept, and the new rate 12500 goes out as e.
        QCOMPARE(m_server->takeReceived(8), QByteArray("e\ni0003\n"));
        QVERIFY(m_link->isConnected());
        m_server->send("0A1B2C\n");
        QVERIFY(QTest::qWaitFor([&] { return !packets.isEmpty(); }, 10000));
        QCOMPARE(framesOf(packets), QStringList{"0A1B2C rssi 0"});
    }

    void reportsRefusedConnection() {
        quint16 closedPort;
        {
            // The probe takes a free port from the system and gives it up at the end of the block,
            // which leaves a port number with no listener.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        GNDConnection link;
        LogCapture log;
        link.connectToServer(QStringLiteral("127.0.0.1"), closedPort);
        QVERIFY(log.waitFor(QtWarningMsg, "Connection error: ConnectionRefusedError"));
        QVERIFY(!link.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestGNDConnection)
#include "tst_gndconnection.moc"
