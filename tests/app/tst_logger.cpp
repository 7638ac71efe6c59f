/*
 * Checks the log file writer and the message handler that feeds it: file names by prefix and UTC
 * date, the line format, filtered warnings, the audio signals raised from certain warnings, an
 * unwritable folder and writes from several threads. The Logger is a single shared instance, so
 * init gives it a new folder, prefix and clock before every case. Tests of the handler redirect
 * standard error into a file and compare what arrives there with what reaches the log.
 */
#include "app/Logger.h"
#include "app/MessageHandler.h"
#include "app/MessageProxy.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Sends this process's standard error into a file for the duration of a test.
class StandardErrorCapture {
public:
    StandardErrorCapture() : m_path(m_dir.filePath("stderr.txt")) {
        // Flushed before the switch, so text buffered earlier still goes to the old target.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        FILE* file = std::fopen(m_path.toLocal8Bit().constData(), "w");
        // Descriptor 2 now refers to the file as well, so closing the stream afterwards leaves the
        // redirection in place.
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StandardErrorCapture() { restore(); }

    QString text() {
        // Ends the capture first, which also flushes what is still buffered into the file.
        // Messages raised after the first call to text() are no longer caught.
        restore();
        QFile file(m_path);
        file.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(file.readAll());
    }

private:
    void restore() {
        // Runs its body once: m_saved becomes -1, so the destructor does nothing after text() has
        // already restored the stream.
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
    }

    // Declared before m_path, whose initialiser needs the folder. It is removed after the
    // destructor body has given standard error back.
    QTemporaryDir m_dir;
    QString m_path;
    int m_saved = -1;
};

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A file that cannot be opened reads as empty text, so a missing log fails the comparison
        // in the test.
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestLogger : public QObject {
    Q_OBJECT

private slots:
    // Every case writes into a folder of its own.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        Logger& logger = Logger::instance();
        logger.setFolder(m_folder->path() + '/');
        logger.changePrefix(QStringLiteral("startup"));
        // Some cases install a clock that refers to their own local variable, which is gone once
        // they return, so each case starts with the real time again.
        logger.setClock([] { return QDateTime::currentDateTimeUtc(); });
        installMessageHandler();
    }

    // A null handler brings Qt's default message output back.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void fileNameFollowsPrefixAndUtcDate() {
        Logger& logger = Logger::instance();
        QDateTime now(QDate(2024, 1, 31), QTime(12, 0, 0), Qt::UTC);
        // Captured by reference, so assigning to now moves the logger's time without another
        // setClock.
        logger.setClock([&now] { return now; });
        QVERIFY(logger.writeToLog(QStringLiteral("first")));
        logger.changePrefix(QStringLiteral("kelp1"));
        QVERIFY(logger.writeToLog(QStringLiteral("second")));
        // A prefix change within the same day opens a second file, and the first keeps just its
        // own line.
        QCOMPARE(readFile(m_folder->filePath("startup_20240131.txt")),
                 QStringLiteral("2024-01-31T12:00:00Z: first\n"));
        QCOMPARE(readFile(m_folder->filePath("kelp1_20240131.txt")),
                 QStringLiteral("2024-01-31T12:00:00Z: second\n"));
    }

    void dateMovesOnAtUtcMidnight() {
        Logger& logger = Logger::instance();
        logger.changePrefix(QStringLiteral("vex1"));
        QDateTime now(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC);
        logger.setClock([&now] { return now; });
        QVERIFY(logger.writeToLog(QStringLiteral("last of the year")));
        // One second later both day and year change. The next write must pick the new file by
        // itself, with no call to changePrefix.
        now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0), Qt::UTC);
        QVERIFY(logger.writeToLog(QStringLiteral("first of the year")));
        QCOMPARE(readFile(m_folder->filePath("vex1_20241231.txt")),
                 QStringLiteral("2024-12-31T23:59:59Z: last of the year\n"));
        QCOMPARE(readFile(m_folder->filePath("vex1_20250101.txt")),
                 QStringLiteral("2025-01-01T00:00:00Z: first of the year\n"));
    }

    void handlerWritesLevelLinesToStandardErrorAndLog() {
        StandardErrorCapture capture;
        qDebug("a debug line");
        qInfo("an info line");
        qWarning("a warning line");
        qCritical("a critical line");
        const QString err = capture.text();
        // The multiline option lets ^ and $ match at the ends of one line within the whole
        // capture. Standard error shows source file, line and function in brackets.
        QVERIFY(err.contains(QRegularExpression(R"(^Debug: a debug line \(.*tst_logger\.cpp:\d+, .*\)$)",
                                                QRegularExpression::MultilineOption)));
        QVERIFY(err.contains(QStringLiteral("Info: an info line (")));
        QVERIFY(err.contains(QStringLiteral("Warning: a warning line (")));
        QVERIFY(err.contains(QStringLiteral("Critical: a critical line (")));
        const QString log = readFile(Logger::instance().currentFileName());
        const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // In the log the line ends with the message itself, so the source location is left out
        // there.
        QVERIFY(lines[0].endsWith(QStringLiteral("Z: Debug: a debug line")));
        QVERIFY(lines[1].endsWith(QStringLiteral("Z: Info: an info line")));
        QVERIFY(lines[2].endsWith(QStringLiteral("Z: Warning: a warning line")));
        QVERIFY(lines[3].endsWith(QStringLiteral("Z: Critical: a critical line")));
    }

    void warningFiltersAndAudioRelays_data() {
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("disconnected");
        QTest::addColumn<int>("failed");
        QTest::newRow("TLS look-up noise")
            << "QSslSocket: cannot resolve SSLv2_client_method" << false << 0 << 0;
        // The filter compares case: with a capital C the same words pass as an ordinary warning.
        QTest::newRow("other case is not noise") << "QSslSocket: Cannot resolve x" << true << 0 << 0;
        QTest::newRow("setup failure") << "QAudioInput: failed to setup audio device" << true << 1 << 0;
        QTest::newRow("block failure") << "QAudioInput: failed to prepare block 3" << true << 1 << 0;
        // Failing to open counts as a failed device, while the setup and block failures above
        // count as a disconnected one.
        QTest::newRow("open failure") << "QAudioInput: failed to open audio device" << true << 0 << 1;
        QTest::newRow("ordinary") << "QAudioInput: something else" << true << 0 << 0;
    }

    void warningFiltersAndAudioRelays() {
        QFETCH(QString, warning);
        QFETCH(bool, shown);
        QFETCH(int, disconnected);
        QFETCH(int, failed);
        QSignalSpy disconnectedSpy(&MessageProxy::instance(), &MessageProxy::audioDeviceDisconnected);
        QSignalSpy failedSpy(&MessageProxy::instance(), &MessageProxy::audioDeviceFailed);
        StandardErrorCapture capture;
        // Passed through %s so that a percent sign in the text could not act as a format.
        qWarning("%s", qPrintable(warning));
        QCOMPARE(capture.text().contains(warning), shown);
        // A filtered warning must be missing from the log too, not just from standard error.
        QCOMPARE(readFile(Logger::instance().currentFileName()).contains(warning), shown);
        QCOMPARE(disconnectedSpy.count(), disconnected);
        QCOMPARE(failedSpy.count(), failed);
    }

    void unwritableFolderStillReachesStandardError() {
        // The parent folder missing is never created, so no log file can be opened below it.
        Logger::instance().setFolder(m_folder->filePath("missing/folder/"));
        StandardErrorCapture capture;
        qWarning("first trouble");
        qInfo("second news");
        const QString err = capture.text();
        QVERIFY2(err.contains(QStringLiteral("Warning: first trouble (")), qPrintable(err));
        QVERIFY(err.contains(QStringLiteral("Info: second news (")));
        // Each of the two messages brings its own report of the failed write, so the count is two
        // and not one.
        QVERIFY2(err.count(QStringLiteral("Warning: Could not write log file (")) == 2, qPrintable(err));
        QVERIFY(!Logger::instance().writeToLog(QStringLiteral("direct")));
    }

    void linesFromManyThreadsNeverInterleave() {
        const int threads = 4;
        const int linesPerThread = 300;
        QList<QThread*> workers;
        for (int t = 0; t < threads; ++t) {
            // t is copied into the lambda, since the loop variable has changed or gone by the time
            // the thread runs.
            workers << QThread::create([t] {
                for (int i = 0; i < linesPerThread; ++i) {
                    Logger::instance().writeToLog(QStringLiteral("thread %1 line %2 ").arg(t).arg(i) +
                                                  QString(40, QChar('a' + t)));
                }
            });
        }
        for (QThread* worker : workers) {
            worker->start();
        }
        for (QThread* worker : workers) {
            // The threads from QThread::create belong to the caller, and one may be deleted only
            // after it has finished.
            QVERIFY(worker->wait(30000));
            delete worker;
        }
        const QStringList lines =
            readFile(Logger::instance().currentFileName()).split('\n', Qt::SkipEmptyParts);
        // 4 threads of 300 lines make 1200; a lost or split line would change the count.
        QCOMPARE(lines.size(), threads * linesPerThread);
        // Group 2 takes the first filler letter and \2{39} demands 39 more of the same, forty in
        // all, so letters of two threads in one line do not match.
        const QRegularExpression whole(
            R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ: thread (\d) line \d+ ([a-d])\2{39}$)");
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = whole.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            // Ties the filler to the thread number: thread 2 must have written c.
            QCOMPARE(match.captured(2).at(0), QChar('a' + match.captured(1).toInt()));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
