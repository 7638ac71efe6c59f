#include "app/startup/EntryPoint.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

const char* const kChildOption = "--run-tidewatch-with-interface";
// With this after the interface, the station quits after two seconds, as when
// its window is closed.
const char* const kQuitSoonOption = "--quit-soon";

QString todayUtc() {
    return QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Runs this test program again as the station program, started in folder
// with the interface at url.
struct StationRun {
    QProcess process;

    void start(const QString& folder, const QString& url, const QStringList& extra = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        // The station's settings stay in the test's folder.
        QProcessEnvironment childEnvironment = environment;
        childEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        process.setProcessEnvironment(childEnvironment);
        process.setWorkingDirectory(folder);
        process.setProgram(QCoreApplication::applicationFilePath());
        process.setArguments(QStringList{QString::fromLatin1(kChildOption), url} + extra);
        process.start();
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void startsWithFoldersAndTlsReport() {
        QTemporaryDir dir;
        StationRun run;
        run.start(dir.path(), QStringLiteral("qrc:/main.qml"));
        const QString log = dir.filePath("logs/startup_" + todayUtc() + ".txt");
        QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("The SSL library version used at compile time:"),
                                 20000);
        // Still up: the event loop runs until the window closes.
        QVERIFY(!run.process.waitForFinished(500));
        run.process.kill();
        run.process.waitForFinished();
        for (const char* folder : {"logs", "pending_uploads", "tle", "downloads"}) {
            QVERIFY2(QFileInfo(dir.filePath(folder)).isDir(), folder);
        }
        const QString text = readFile(log);
        QVERIFY(text.contains(QRegularExpression(R"(Z: Debug: The system supports SSL: (true|false)\n)")));
        QVERIFY(text.contains("Z: Debug: The system's SSL library version: "));
    }

    void interfaceWithoutSpectrogramIsReported() {
        QTemporaryDir dir;
        StationRun run;
        run.start(dir.path(), QUrl::fromLocalFile(TIDEWATCH_TEST_DATA "/NoSpectrogram.qml").toString());
        const QString log = dir.filePath("logs/startup_" + todayUtc() + ".txt");
        QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("Z: Warning: The interface has no spectogramObject;"),
                                 20000);
        run.process.kill();
        run.process.waitForFinished();
    }

    // Files standing where the folders should be make every folder impossible,
    // even for the super-user, for whom a read-only directory is no obstacle.
    void foldersThatCannotBeMadeLeaveFilesInTheWorkingDirectory() {
        QTemporaryDir dir;
        for (const char* name : {"logs", "pending_uploads", "tle", "downloads"}) {
            QFile blocker(dir.filePath(name));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        StationRun run;
        run.start(dir.path(), QStringLiteral("qrc:/main.qml"));
        const QString log = dir.filePath("startup_" + todayUtc() + ".txt");
        QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("The system supports SSL:"), 20000);
        QVERIFY(!run.process.waitForFinished(500));
        run.process.kill();
        run.process.waitForFinished();
    }

    void closingTearsEverythingDownCleanly() {
        QTemporaryDir dir;
        StationRun run;
        run.start(dir.path(), QStringLiteral("qrc:/main.qml"), {QString::fromLatin1(kQuitSoonOption)});
        QVERIFY(run.process.waitForFinished(30000));
        const QByteArray err = run.process.readAllStandardError();
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY2(!err.contains("Timers cannot be stopped from another thread"), err.constData());
        QVERIFY2(!err.contains("Destroyed while thread is still running"), err.constData());
    }

    // Without OpenGL (here the offscreen platform) the window is drawn by the
    // software renderer instead of ending the program.
    void startsWithoutOpenGl() {
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // With an X display the offscreen platform still reaches OpenGL through it.
        environment.remove(QStringLiteral("DISPLAY"));
        // In a sanitized build the leak check at the end meets Qt Quick's
        // software renderer, whose functions the leak suppressions name: they
        // are on the stack only when allocations are unwound in full (without
        // X there is no render thread that full unwinding could stall).
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":fast_unwind_on_malloc=0:malloc_context_size=8"));
        StationRun run;
        run.start(dir.path(), QStringLiteral("qrc:/main.qml"), {QString::fromLatin1(kQuitSoonOption)}, environment);
        QVERIFY(run.process.waitForFinished(30000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        const QString log = readFile(dir.filePath("logs/startup_" + todayUtc() + ".txt"));
        QVERIFY2(log.contains("OpenGL is not available: the interface is drawn with Qt Quick's software renderer."),
                 qPrintable(log));
    }

    void interfaceThatCannotLoadEndsWithExitCodeOne() {
        QTemporaryDir dir;
        StationRun run;
        run.start(dir.path(), QStringLiteral("qrc:/no-such-interface.qml"));
        QVERIFY(run.process.waitForFinished(20000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        QVERIFY(
            run.process.readAllStandardError().contains("Warning: Could not load QML file, quitting. Are you "
                                                        "sure you are running a necessary Qt version?"));
    }
};

// Started with kChildOption, this program is the station itself; otherwise it
// runs the tests, which start it that way.
int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kChildOption) == 0) {
        const QUrl url(QString::fromLocal8Bit(argv[2]));
        std::thread quitter;
        if (argc >= 4 && std::strcmp(argv[3], kQuitSoonOption) == 0) {
            // A quit posted before the event loop starts waits for it.
            quitter = std::thread([] {
                while (QCoreApplication::instance() == nullptr) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                std::this_thread::sleep_for(std::chrono::seconds(2));
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
            });
        }
        const int code = runTidewatch(argc, argv, url);
        if (quitter.joinable()) {
            quitter.join();
        }
        return code;
    }
    QCoreApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
