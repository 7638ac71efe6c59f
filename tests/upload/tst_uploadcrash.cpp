#include "upload/UploadWorker.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <random>

// A child copy of this program queues packets as fast as it can and is
// killed with SIGKILL at a moment drawn from a fixed seed; every packet it
// reported as queued must come back when the next instance starts.

namespace {

const char kChildMode[] = "--queue-packets-until-killed";
constexpr int kRounds = 10;
constexpr int kPacketsPerChild = 100;
constexpr int kWaitMs = 30000;
const QString kPayload(400, QLatin1Char('C'));

QString packetText(int round, int index) {
    return QStringLiteral("%1%2")
               .arg(round, 2, 16, QLatin1Char('0'))
               .arg(index, 4, 16, QLatin1Char('0'))
               .toUpper() +
           kPayload;
}

// Child: adopt what earlier children left, then queue packets, printing the
// index of each one once it is on disk, and wait to be killed.
int runQueueingChild(const QString& folder, int round) {
    UploadConfig config;
    config.pendingFolder = folder;
    UploadWorker worker(config, nullptr);
    worker.start();
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0; i < kPacketsPerChild; ++i) {
        worker.newPacket(packetText(round, i), SatelliteChanger::Satellites::KELP1);
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    std::getchar();
    return 0;
}

// When the parent kills a child: once it has reported afterPackets packets
// (-1: as soon as it runs, possibly while it adopts), plus a delay.
struct Moment {
    int afterPackets;
    int delayUs;
};

QList<Moment> moments() {
    std::mt19937 generator(18);
    QList<Moment> table{{-1, 0}, {0, 0}};
    while (table.size() < kRounds) {
        const int after = static_cast<int>(generator() % (kPacketsPerChild * 3 / 4));
        table.append({after, static_cast<int>(generator() % 3000)});
    }
    return table;
}

} // namespace

class TestUploadCrash : public QObject {
    Q_OBJECT

private slots:
    void killedAtAnyMomentLosesNoQueuedPacket() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        QSet<QString> confirmed;
        const QList<Moment> table = moments();
        for (int round = 0; round < table.size(); ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QLatin1String(kChildMode), folder, QString::number(round)});
            QVERIFY(child.waitForStarted(kWaitMs));
            int reported = -1;
            QByteArray pending;
            auto readReports = [&] {
                pending += child.readAllStandardOutput();
                int end;
                while ((end = pending.indexOf('\n')) >= 0) {
                    const QByteArray line = pending.left(end);
                    pending.remove(0, end + 1);
                    if (line != "ready") {
                        reported = line.toInt();
                        confirmed.insert(packetText(round, reported));
                    }
                }
            };
            while (reported < table[round].afterPackets) {
                QVERIFY2(child.waitForReadyRead(kWaitMs), "the child stopped reporting");
                readReports();
            }
            QThread::usleep(static_cast<unsigned long>(table[round].delayUs));
            child.kill();
            QVERIFY(child.waitForFinished(kWaitMs));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            readReports();
        }

        UploadConfig config;
        config.pendingFolder = folder;
        UploadWorker survivor(config, nullptr);
        QSignalSpy remaining(&survivor, &UploadWorker::remainingChanged);
        survivor.start();
        QFile file(survivor.queueFile());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QRegularExpression wellFormed(QStringLiteral("^kelp1\\|[0-9A-F]{6}C{400}$"));
        QSet<QString> recovered;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).chopped(1);
            QVERIFY2(wellFormed.match(line).hasMatch(), qPrintable(line.left(40)));
            recovered.insert(line.mid(6));
        }
        QVERIFY(!confirmed.isEmpty());
        const QSet<QString> lost = confirmed - recovered;
        QVERIFY2(lost.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 lost").arg(lost.size()).arg(confirmed.size())));
        QVERIFY(!remaining.isEmpty());
        QCOMPARE(remaining.last().first().toInt(), int(file.size() / (6 + 6 + 400 + 1)));
        qInfo("%d packets reported queued, %d recovered", confirmed.size(), recovered.size());
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kChildMode) == 0) {
        return runQueueingChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    TestUploadCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uploadcrash.moc"
