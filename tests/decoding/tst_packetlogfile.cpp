/*
 * Checks that received frames are appended to a text log as one tab-separated line each, and that
 * such a line, or a bare hex frame, can be read back. The written text is compared literally, so
 * the format itself is fixed here. Reading is then tried on lines with missing, reordered or very
 * many fields.
 */
#include "decoding/PacketLogFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// 2021-03-01T12:00:00Z.
const QDateTime kReceivedAt = QDateTime::fromSecsSinceEpoch(1614600000, Qt::UTC);

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

class TestPacketLogFile : public QObject {
    Q_OBJECT

private slots:
    void linesReadBackAsTheyWereWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kelp1_packets.txt");
        PacketLogFile::append(path, kReceivedAt, "SDR 5000 BPS", "0A1B");
        PacketLogFile::append(path, kReceivedAt.addSecs(1), "GNDConnection", "FF");
        const QString log = readAll(path);
        QCOMPARE(log, QStringLiteral(
                          "Timestamp: 2021-03-01T12:00:00Z\tSource: SDR 5000 BPS\tENCODED data: 0A1B\n"
                          "Timestamp: 2021-03-01T12:00:01Z\tSource: GNDConnection\tENCODED data: FF\n"));
        // The second line is taken, so append() must have kept the first one and ended it with a
        // newline.
        const PacketLogFile::Frame second = PacketLogFile::readFrame(log.split('\n').at(1));
        QCOMPARE(second.receivedAt, kReceivedAt.addSecs(1));
        QCOMPARE(second.hex, QStringLiteral("FF"));
    }

    void readsFrames_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QDateTime>("receivedAt");
        QTest::addColumn<QString>("hex");
        // Without a time stamp field the whole trimmed line is the frame, and the time stays an
        // invalid QDateTime.
        QTest::newRow("bare frame") << "  0A1B \r" << QDateTime() << "0A1B";
        QTest::newRow("empty line") << "" << QDateTime() << "";
        // Fields are found by their label, not their position, and spaces around the frame are
        // dropped.
        QTest::newRow("milliseconds, fields in another order")
            << "Timestamp: 2021-03-01T12:00:00.250Z\tENCODED data:  0A \tSource: x"
            << kReceivedAt.addMSecs(250) << "0A";
        // The reverse case: the time is still read, while the frame is empty.
        QTest::newRow("no frame") << "Timestamp: 2021-03-01T12:00:00Z\tSource: x" << kReceivedAt << "";
        // Found in place: three million separators cost no list of fields.
        QTest::newRow("millions of separators")
            << "Timestamp: 2021-03-01T12:00:00Z" + QString(3000000, '\t') + "ENCODED data: 0A" << kReceivedAt
            << "0A";
    }

    void readsFrames() {
        QFETCH(QString, line);
        QFETCH(QDateTime, receivedAt);
        QFETCH(QString, hex);
        const PacketLogFile::Frame frame = PacketLogFile::readFrame(line);
        QCOMPARE(frame.receivedAt, receivedAt);
        QCOMPARE(frame.hex, hex);
    }
};

QTEST_GUILESS_MAIN(TestPacketLogFile)
#include "tst_packetlogfile.moc"
