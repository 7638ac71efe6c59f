/*
 * Runs GNDConnection's uplink from `queueUplink` to the bytes that reach a local test server.
 * Queued commands wait until `startSendingCommands` opens a window, given as the delay before the
 * first send, the interval between sends and the time at which the window closes, all in
 * milliseconds. `uplinkEnabled` is fixed by the build, so the tests that need a particular build
 * skip themselves in the other one. Tests that talk to the server call `connectLink` first, and
 * `cleanup` takes both ends down again.
 */
#include "gnd/CommandTracker.h"
#include "gnd/GNDConnection.h"
#include "obc-packet-helpers/UplinkPingPacket.h"
#include "obc-packet-helpers/UplinkSetHamRepeaterModePacket.h"
#include "obc-packet-helpers/UplinkTogglePacket.h"
#include "tst_gndconnection/GroundStationTestServer.h"
#include "tst_gndconnection/LogCapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace k1obc;

namespace {

// What the client sends by itself on connecting. `connectLink` takes it off the server first, so
// that the later comparisons see uplink lines alone.
const QByteArray kSyncModeMessages = "b\ni0070\n";
const char* const kRefusal = "You can not send commands without having UPLINK_ENABLED";
// Send times are seconds since the epoch; 0 lies in the past, so the command is due at once.
const qulonglong kAsap = 0;
// Built from local time, because the list shows the send time as local time as well.
const qulonglong kYear2100 = QDateTime(QDate(2100, 1, 1), QTime(12, 0)).toSecsSinceEpoch();

QVariant ping() {
    return QVariant::fromValue(UplinkPingPacket());
}

QVariant toggleCom() {
    return QVariant::fromValue(UplinkTogglePacket());
}

// Both frames are 22 bytes, written as 44 hex digits: 2 + 42 here and 4 + 40 for the toggle
// command.
const QByteArray kPingHex = "01" + QByteArray(42, '0');
const QByteArray kToggleComHex = "0203" + QByteArray(40, '0');

// The line that carries a frame to the server.
QByteArray uplinkLine(const QByteArray& frameHex, int uplinkId) {
    return "u" + frameHex + " " + QByteArray::number(uplinkId) + "\n";
}

} // namespace

// The uplink half of the ground-station link, against a server on the
// loopback address that the test plays.
class TestCommandSending : public QObject {
    Q_OBJECT

    std::unique_ptr<GroundStationTestServer> m_server;
    std::unique_ptr<GNDConnection> m_link;

    void connectLink() {
        m_server = std::make_unique<GroundStationTestServer>();
        m_link = std::make_unique<GNDConnection>();
        m_link->connectToServer(QStringLiteral("127.0.0.1"), m_server->port());
        QVERIFY(m_server->waitForConnections(1));
        QCOMPARE(m_server->takeReceived(kSyncModeMessages.size()), kSyncModeMessages);
    }

private slots:
    // QSignalSpy can record an argument only if its type is registered under the name used in the
    // signal. Without this the uplink ID in `newCommandSent` couldn't be read back.
    void initTestCase() { qRegisterMetaType<uint16_t>("uint16_t"); }

    // Runs after each test, failed ones included. The link goes before the server, so it doesn't
    // live to see its peer vanish.
    void cleanup() {
        m_link.reset();
        m_server.reset();
    }

    // Covers an invalid variant, empty bytes, an unsupported type and 65 bytes, one more than the
    // 64-byte frame limit. These checks come ahead of the build's own refusal, so the messages are
    // the same in both builds. A refused command leaves the list alone and emits no change signal.
    void refusesMalformedCommands() {
        GNDConnection link;
        QSignalSpy listChanges(&link, &GNDConnection::commandListChanged);
        QTest::ignoreMessage(QtWarningMsg, "invalid command");
        link.queueUplink(1, kAsap, QVariant());
        QTest::ignoreMessage(QtWarningMsg, "invalid command");
        link.queueUplink(1, kAsap, QVariant(QByteArray()));
        QTest::ignoreMessage(QtWarningMsg, "unknown command");
        link.queueUplink(1, kAsap, QVariant(42));
        QTest::ignoreMessage(QtWarningMsg, "invalid command length");
        link.queueUplink(1, kAsap, QVariant(QByteArray(65, 'x')));
        QVERIFY(listChanges.isEmpty());
        QVERIFY(link.commands().isEmpty());
    }

    void logsFramesButNeverTheRepeaterKey() {
        GNDConnection link;
        LogCapture log;
        link.queueUplink(1, kAsap, QVariant(QStringLiteral("AB")));
        UplinkSetHamRepeaterModePacket repeater;
        repeater.setEnable(1);
        repeater.setAesKey(QStringLiteral("KEY-0123456789ab"));
        link.queueUplink(1, kAsap, QVariant::fromValue(repeater));

        // Text is taken as raw bytes, not as hex: "AB" becomes 41 42 and is padded with 62 zero
        // bytes to 64. The repeater command adds no frame of its own to the log in either build.
        // Without the uplink, each of the two commands is refused once, after the first frame has
        // been logged.
        QStringList expected{"\"41 42" + QString(" 00").repeated(62) + "\""};
        if (!GNDConnection::uplinkEnabled) {
            expected = QStringList{expected.first(), kRefusal, kRefusal};
        }
        QCOMPARE(log.messages(QtWarningMsg), expected);
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg}) {
            for (const QString& message : log.messages(type)) {
                // Looks for the start of the key both as logged hex and as plain text, at each of
                // the three message levels.
                QVERIFY(!message.contains(QStringLiteral("4b 45 59"), Qt::CaseInsensitive));
                QVERIFY(!message.contains(QStringLiteral("KEY-")));
            }
        }
    }

    void standardBuildRefusesAndSendsNothing() {
        if (GNDConnection::uplinkEnabled) {
            QSKIP("the uplink-enabled build transmits");
        }
        connectLink();
        QSignalSpy sent(m_link.get(), &GNDConnection::newCommandSent);
        QTest::ignoreMessage(QtWarningMsg, kRefusal);
        // The frame is logged even though it is refused, so this build expects two warnings from
        // one call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\"01 00"));
        m_link->queueUplink(3, kAsap, ping());
        QVERIFY(m_link->commands().isEmpty());
        m_link->startSendingCommands(0, 50, 1000);
        // Waits past the end of the 1000 ms window, so a late send would still be caught.
        QTest::qWait(1500);
        QVERIFY(sent.isEmpty());
        QCOMPARE(m_server->untaken(), QByteArray());
    }

    // Queueing needs no connection. The toggle command was queued first but is due in 2100, so
    // Ping is listed ahead of it.
    void listsQueuedCommands() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build queues commands");
        }
        GNDConnection link;
        QSignalSpy listChanges(&link, &GNDConnection::commandListChanged);
        link.queueUplink(1, kYear2100, toggleCom());
        link.queueUplink(3, kAsap, ping());
        link.queueUplink(0, kAsap, ping());
        QCOMPARE(link.commands(),
                 (QStringList{"1. Ping (x3) @ASAP", "2. Toggle COM (x1) @2100-01-01T12:00:00"}));
        // The call with a repeat count of 0 adds no line, yet it still emits the signal.
        QCOMPARE(listChanges.size(), 3);
        link.clearCommandQueue();
        QVERIFY(link.commands().isEmpty());
        QCOMPARE(listChanges.size(), 4);
    }

    void sendsAtThePaceTheDecoderAsks() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build transmits");
        }
        connectLink();
        m_link->queueUplink(3, kAsap, ping());
        m_link->queueUplink(1, kAsap, toggleCom());
        // The spies start after the queueing, so the list changes they count come from sending
        // alone: one for each transmission, because each lowers a repeat count or removes a
        // command.
        QSignalSpy sent(m_link.get(), &GNDConnection::newCommandSent);
        QSignalSpy listChanges(m_link.get(), &GNDConnection::commandListChanged);
        QElapsedTimer clock;
        QList<qint64> sentAtMs;
        connect(m_link.get(), &GNDConnection::newCommandSent, this, [&] { sentAtMs << clock.elapsed(); });
        clock.start();
        m_link->startSendingCommands(500, 650, 9500);

        const QByteArray expected = uplinkLine(kPingHex, 1) + uplinkLine(kPingHex, 1) +
                                    uplinkLine(kPingHex, 1) + uplinkLine(kToggleComHex, 2);
        QCOMPARE(m_server->takeReceived(expected.size()), expected);
        QCOMPARE(sent.size(), 4);
        QCOMPARE(listChanges.size(), 4);
        QVERIFY(m_link->commands().isEmpty());
        // A timer may fire a little early, never much; late is the loaded machine's business.
        for (int n = 0; n < sentAtMs.size(); ++n) {
            // Sends are planned for 500, 1150, 1800 and 2450 ms. With the 10 % allowance the
            // second may come no earlier than 1035 ms.
            QVERIFY2(sentAtMs.at(n) >= 0.9 * (500 + 650 * n), qPrintable(QString::number(sentAtMs.at(n))));
        }
        const QList<QVariant> last = sent.last();
        QCOMPARE(last.at(0).value<uint16_t>(), uint16_t(2));
        QCOMPARE(last.at(1).toString(), QStringLiteral("Toggle COM"));
        const QDateTime sentTime = QDateTime::fromString(last.at(2).toString(), Qt::ISODate);
        // The time must be given as UTC in the text itself; a string without a zone would be
        // parsed as local time and fail here.
        QCOMPARE(sentTime.timeSpec(), Qt::UTC);
        QVERIFY(qAbs(sentTime.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }

    void numbersAfterAcknowledgementsAndSatelliteChanges() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build transmits");
        }
        connectLink();
        // The last acknowledged number was 41, so counting goes on at 42, and both repeats carry
        // it.
        m_link->newCommandIdSlot(41);
        m_link->queueUplink(2, kAsap, ping());
        m_link->startSendingCommands(0, 50, 5000);
        QByteArray expected = uplinkLine(kPingHex, 42) + uplinkLine(kPingHex, 42);
        QCOMPARE(m_server->takeReceived(expected.size()), expected);

        // Another satellite has its own count, so numbering starts again at 1.
        m_link->changeSatellite(SatelliteChanger::Satellites::KELPP);
        m_link->queueUplink(1, kAsap, ping());
        m_link->startSendingCommands(0, 50, 5000);
        expected = uplinkLine(kPingHex, 1);
        QCOMPARE(m_server->takeReceived(expected.size()), expected);
    }

    void trackerMarksAcknowledgedCommand() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build transmits");
        }
        connectLink();
        CommandTracker tracker;
        connect(m_link.get(), &GNDConnection::newCommandSent, &tracker, &CommandTracker::newCommandSent);
        m_link->queueUplink(1, kAsap, ping());
        m_link->queueUplink(1, kAsap, toggleCom());
        m_link->startSendingCommands(0, 50, 5000);
        const QByteArray expected = uplinkLine(kPingHex, 1) + uplinkLine(kToggleComHex, 2);
        QCOMPARE(m_server->takeReceived(expected.size()), expected);
        QCOMPARE(tracker.rowCount(), 2);

        // The decoder reports the acknowledgement the satellite sent down.
        tracker.newCommandAcknowledged(1, QStringLiteral("2026-12-15T10:00:05Z"));
        // The tracker lists the newest command first: Ping was sent first and is therefore row 1.
        // Acknowledging ID 1 must leave the toggle command in row 0 unmarked.
        const QModelIndex pingRow = tracker.index(1);
        QCOMPARE(tracker.data(pingRow, CommandTracker::CommandStringRole), QVariant("Ping"));
        QCOMPARE(tracker.data(pingRow, CommandTracker::AcknowledgedRole), QVariant(true));
        QCOMPARE(tracker.data(tracker.index(0), CommandTracker::AcknowledgedRole), QVariant(false));
    }

    void windowClosesWithCommandsLeft() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build transmits");
        }
        connectLink();
        QSignalSpy sent(m_link.get(), &GNDConnection::newCommandSent);
        m_link->queueUplink(20, kAsap, ping());
        // Sends fall at about 100, 300, 500, 700 and 900 ms, so no more than five fit before the
        // window closes at 1000 ms. A slow machine may manage fewer, which is why the test goes on
        // with the number it counted.
        m_link->startSendingCommands(100, 200, 1000);
        QTest::qWait(2500);
        const int sentInWindow = sent.size();
        QVERIFY2(sentInWindow >= 1 && sentInWindow <= 5, qPrintable(QString::number(sentInWindow)));
        // Five more intervals pass without a send, and the unsent repeats stay in the queue for a
        // later window.
        QTest::qWait(1000);
        QCOMPARE(sent.size(), sentInWindow);
        QCOMPARE(m_link->commands(),
                 QStringList{QStringLiteral("1. Ping (x%1) @ASAP").arg(20 - sentInWindow)});
    }

    void keepsCommandsWhileDisconnected() {
        if (!GNDConnection::uplinkEnabled) {
            QSKIP("only the uplink-enabled build transmits");
        }
        GNDConnection link;
        link.queueUplink(1, kAsap, ping());
        // Capturing starts after the queueing, which logs the frame as a warning and would upset
        // the count below.
        LogCapture log;
        link.startSendingCommands(0, 50, 5000);
        QVERIFY(log.waitFor(QtWarningMsg, "Could not send command because the socket is not connected"));
        // Time for six more intervals. A single warning shows that sending stops at the first
        // failure and doesn't try again at each interval, and the command keeps its repeat.
        QTest::qWait(300);
        QCOMPARE(log.messages(QtWarningMsg).size(), 1);
        QCOMPARE(link.commands(), QStringList{"1. Ping (x1) @ASAP"});
    }
};

QTEST_GUILESS_MAIN(TestCommandSending)
#include "tst_commandsending.moc"
