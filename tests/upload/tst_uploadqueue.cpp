/*
 * Checks the in-memory upload queue and its text file, one "satellite|packet" line per entry. The
 * tests fill a queue through append or loadFromFile, change it by index, and compare the result as
 * text with packetsOf or with the file's bytes. Order matters throughout, because toJson takes
 * entries from the front. Failing calls must leave both the queue and the disk as they were.
 */
#include "tests/support/TestFiles.h"
#include "upload/UploadQueue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using Sat = SatelliteChanger::Satellites;

namespace {

// Renders each entry in the shape of a queue file line, so one comparison covers satellite, packet
// and order.
QStringList packetsOf(const UploadQueue& queue) {
    QStringList packets;
    for (int i = 0; i < queue.size(); ++i) {
        packets << queue.at(i).satellite + "|" + queue.at(i).packet;
    }
    return packets;
}

} // namespace

class TestUploadQueue : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class, so each test uses file names of its own.
    QTemporaryDir dir_;

private slots:
    void appendsWithSatelliteIdsAndSkipsUnset() {
        UploadQueue queue;
        queue.append("AA01", Sat::KELP1);
        queue.append("AA02", Sat::UNSET);
        queue.append("AA03", Sat::KELPP);
        queue.append("AA04", Sat::VEX1);
        QCOMPARE(packetsOf(queue), QStringList({"kelp1|AA01", "kelpp|AA03", "vex1|AA04"}));
    }

    void requeueAndRemove() {
        UploadQueue queue;
        queue.append("01", Sat::KELP1);
        queue.append("02", Sat::KELP1);
        // requeue appends a copy and leaves the original in place: 01,02 becomes 01,02,01, and
        // remove(0) then gives 02,01. Moving an entry to the back therefore takes both calls.
        queue.requeue(0);
        queue.remove(0);
        QCOMPARE(packetsOf(queue), QStringList({"kelp1|02", "kelp1|01"}));

        // With two entries, index 2 is the first one past the end. ignoreMessage has to come
        // before the call, and the test also fails if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "Tried to requeue packet with invalid index: 2");
        queue.requeue(2);
        QTest::ignoreMessage(QtWarningMsg, "Tried to remove packet with invalid index: -1");
        queue.remove(-1);
        QTest::ignoreMessage(QtWarningMsg, "Tried to write packet to file with invalid index: 5");
        QVERIFY(!queue.appendToFile(dir_.filePath("never.txt"), 5));
        QVERIFY(!QFile::exists(dir_.filePath("never.txt")));
        QCOMPARE(queue.size(), 2);
    }

    void fileRoundTrip() {
        UploadQueue queue;
        queue.append("0A1B2C", Sat::KELP1);
        queue.append("FFEE", Sat::VEX1);
        const QString path = dir_.filePath("roundtrip_upload_queue.txt");
        QVERIFY(queue.writeAllToFile(path));
        QCOMPARE(TestFiles::read(path), QByteArray("kelp1|0A1B2C\nvex1|FFEE\n"));
        // A rewrite replaces the content, never adds to it.
        QVERIFY(queue.writeAllToFile(path));
        QCOMPARE(TestFiles::read(path), QByteArray("kelp1|0A1B2C\nvex1|FFEE\n"));

        // appendToFile adds only the entry at index 1, so the file now holds three lines, the last
        // two equal. Loading keeps such duplicates.
        QVERIFY(queue.appendToFile(path, 1));
        UploadQueue loaded;
        QVERIFY(loaded.loadFromFile(path));
        QCOMPARE(packetsOf(loaded), QStringList({"kelp1|0A1B2C", "vex1|FFEE", "vex1|FFEE"}));
        // A load that fails keeps the three entries already in memory.
        QVERIFY(!loaded.loadFromFile(dir_.filePath("missing.txt")));
        QCOMPARE(loaded.size(), 3);
        QVERIFY(!queue.writeAllToFile(dir_.filePath("no/such/folder/q.txt")));
    }

    // Empty parts are skipped; a line of another shape is skipped with a
    // warning naming it, and the packets after it still load.
    void loadSkipsMalformedLines() {
        const QString path = dir_.filePath("malformed.txt");
        QVERIFY(TestFiles::write(path, "kelp1|01\n|kelpp||02|\nvex1|03|04\nkelp1|05\nnoseparator\nvex1|06"));
        UploadQueue queue;
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Skipped malformed line 3 of upload queue file " + path));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Skipped malformed line 5 of upload queue file " + path));
        QVERIFY(queue.loadFromFile(path));
        QCOMPARE(packetsOf(queue), QStringList({"kelp1|01", "kelpp|02", "kelp1|05", "vex1|06"}));
    }

    void jsonOfTheFirstEntries() {
        UploadQueue queue;
        QCOMPARE(queue.toJson(20), QByteArray(R"({"packets":[]})"));
        for (int i = 0; i < 25; ++i) {
            // Odd numbers get kelpp, so the entry at position 19, the last of the 20 taken, must
            // be packet 19 with kelpp.
            queue.append(QString::number(i), i % 2 ? Sat::KELPP : Sat::KELP1);
        }
        const QJsonArray packets =
            QJsonDocument::fromJson(queue.toJson(20)).object().value("packets").toArray();
        QCOMPARE(packets.size(), 20);
        QCOMPARE(packets.at(19).toObject(), QJsonObject({{"packet", "19"}, {"satellite", "kelpp"}}));
        // The exact bytes can be compared because QJsonObject keeps its keys sorted, which puts
        // packet before satellite.
        QCOMPARE(queue.toJson(1), QByteArray(R"({"packets":[{"packet":"0","satellite":"kelp1"}]})"));
    }
};

QTEST_GUILESS_MAIN(TestUploadQueue)
#include "tst_uploadqueue.moc"
