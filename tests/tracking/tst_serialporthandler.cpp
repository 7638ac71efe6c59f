#include "tracking/station/SerialPortHandler.h"
#include "tst_serialporthandler/PtyPair.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;
const SerialPortSettings k9600{9600, QSerialPort::NoParity, QSerialPort::OneStop, QSerialPort::NoFlowControl};

QSerialPort::SerialPortError errorIn(const QSignalSpy& spy, int index) {
    return spy.at(index).at(0).value<QSerialPort::SerialPortError>();
}

} // namespace

// The handler against a real pseudo-terminal, read from its far end.
class TestSerialPortHandler : public QObject {
    Q_OBJECT

private slots:
    // Queued at once on an idle handler, the commands leave one interval
    // apart, in order; the first one interval after queueing. Only lower bounds are checked: a
    // loaded machine may delay a command but never send it early.
    void pacesCommandsInOrder() {
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(300, false);
        QSignalSpy errors(&handler, &SerialPortHandler::sendCommandError);
        handler.changePortSettings(pty.nearPath(), k9600);
        QCOMPARE(errors.count(), 0);
        // The handler's first tick, due one interval after its creation,
        // finds nothing to send and leaves it idle.
        QTest::qWait(400);
        const qint64 queuedAt = pty.elapsedMs();
        const QByteArray commands[] = {QByteArray::fromHex("0a00000007"), QByteArray::fromHex("4373435001"),
                                       QByteArray::fromHex("00000000f5")};
        for (const QByteArray& command : commands)
            handler.newCommandSlot(command);
        QVERIFY(pty.waitForBytes(15));
        QCOMPARE(pty.received, commands[0] + commands[1] + commands[2]);
        int bytes = 0;
        int command = 0;
        for (const PtyPair::Arrival& arrival : pty.arrivals) {
            bytes += arrival.bytes.size();
            for (; command < bytes / 5; ++command)
                QVERIFY2(arrival.atMs - queuedAt >= (command + 1) * 270,
                         qPrintable(QString::number(command)));
        }
        QCOMPARE(errors.count(), 0);
    }

    // A command queued before the port opens waits until the next one is
    // queued on the open port.
    void commandQueuedWhileClosedWaitsForTheNext() {
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(10, false);
        handler.newCommandSlot("first");
        QTest::qWait(300);
        handler.changePortSettings(pty.nearPath(), k9600);
        QTest::qWait(500);
        QCOMPARE(pty.received, QByteArray());
        handler.newCommandSlot("second");
        QVERIFY(pty.waitForBytes(11));
        QCOMPARE(pty.received, QByteArray("firstsecond"));
    }

    void clearingDropsTheRestOfABurst() {
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(300, false);
        handler.changePortSettings(pty.nearPath(), k9600);
        for (const char* command : {"one;", "two;", "three;", "four;", "five;"})
            handler.newCommandSlot(command);
        QVERIFY(pty.waitForBytes(4));
        handler.clearCommandList();
        QTest::qWait(1500);
        QVERIFY2(pty.received == "one;" || pty.received == "one;two;", pty.received.constData());
    }

    // Lines keep their line end; a NUL ends the text; a part line waits.
    void readsLines() {
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(100, true);
        QSignalSpy lines(&handler, &SerialPortHandler::dataRead);
        handler.changePortSettings(pty.nearPath(), k9600);
        pty.writeToNear("AB\r\nCD");
        QVERIFY(lines.wait(kWaitMs));
        QTest::qWait(300);
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("AB\r\n"));
        pty.writeToNear(QByteArray("EF\nX\0Y\n", 7));
        QVERIFY(QTest::qWaitFor([&] { return lines.count() == 3; }, kWaitMs));
        QCOMPARE(lines.at(1).at(0).toString(), QStringLiteral("CDEF\n"));
        QCOMPARE(lines.at(2).at(0).toString(), QStringLiteral("X"));
    }

    // A link to a device (as under /dev/serial/by-id) opens the device,
    // though the system's port list leaves pseudo-terminals out.
    void opensThroughALink() {
        PtyPair pty;
        QVERIFY(pty.start());
        QTemporaryDir dir;
        const QString link = dir.path() + "/usb-KELP_receiver-if00";
        QVERIFY(QFile::link(pty.nearPath(), link));
        SerialPortHandler handler(10, false);
        QSignalSpy errors(&handler, &SerialPortHandler::sendCommandError);
        handler.changePortSettings(link, k9600);
        handler.newCommandSlot("linked");
        QVERIFY(pty.waitForBytes(6));
        QCOMPARE(pty.received, QByteArray("linked"));
        QCOMPARE(errors.count(), 0);
    }

    void namesThatAreNoDeviceAreNotFound_data() {
        QTest::addColumn<bool>("regularFile");
        QTest::newRow("missing") << false;
        QTest::newRow("regular file") << true;
    }

    void namesThatAreNoDeviceAreNotFound() {
        QFETCH(bool, regularFile);
        QTemporaryFile file;
        QVERIFY(file.open());
        const QString name = regularFile ? file.fileName() : QStringLiteral("/dev/ttyTIDEWATCH9");
        SerialPortHandler handler(100, false);
        QSignalSpy errors(&handler, &SerialPortHandler::sendCommandError);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Serial port %1: no such device").arg(name)));
        handler.changePortSettings(name, k9600);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errorIn(errors, 0), QSerialPort::DeviceNotFoundError);
        handler.newCommandSlot("lost");
        QTest::qWait(300);
        QCOMPARE(errors.count(), 1);
    }

    // socat ends while the port is open: one error, then silence, even with
    // more commands queued.
    void aVanishingPortIsReportedOnce_data() {
        QTest::addColumn<bool>("reading");
        QTest::newRow("write-only") << false;
        QTest::newRow("reading") << true;
    }

    void aVanishingPortIsReportedOnce() {
        QFETCH(bool, reading);
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(50, reading);
        QSignalSpy errors(&handler, &SerialPortHandler::sendCommandError);
        handler.changePortSettings(pty.nearPath(), k9600);
        handler.newCommandSlot("before");
        QVERIFY(pty.waitForBytes(6));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Serial port .* disappeared"));
        pty.vanish();
        for (int i = 0; i < 10; ++i)
            handler.newCommandSlot("after");
        QVERIFY(errors.wait(kWaitMs));
        QCOMPARE(errorIn(errors, 0), QSerialPort::ResourceError);
        for (int i = 0; i < 10; ++i)
            handler.newCommandSlot("after");
        QTest::qWait(1000);
        QCOMPARE(errors.count(), 1);
    }

    void closingDropsWhatWaits() {
        PtyPair pty;
        QVERIFY(pty.start());
        SerialPortHandler handler(300, false);
        handler.changePortSettings(pty.nearPath(), k9600);
        handler.newCommandSlot("never");
        handler.closePort();
        QTest::qWait(700);
        QCOMPARE(pty.received, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestSerialPortHandler)
#include "tst_serialporthandler.moc"
