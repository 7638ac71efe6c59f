/*
 * Runs UploadController against a local HTTPS server whose answers are set per path. Packets and
 * login data go in through the controller's methods, and the outcome is read from its properties,
 * its signals, the requests the server received and the files in the pending folder. The worker
 * runs in another thread, so results arrive later through the event loop and the tests wait for
 * them. The server and its folder are shared by all tests, so a test that changes an answer or
 * needs an empty queue has to see to that itself.
 */
#include "tests/support/TestFiles.h"
#include "tests/upload/tst_uploadworker/CollectionServerStandIn.h"
#include "upload/UploadController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Sat = SatelliteChanger::Satellites;

namespace {

constexpr int kWaitMs = 20000;
const QByteArray kTokens = CollectionServerStandIn::kTokens;
const QByteArray kBulk = CollectionServerStandIn::kBulk;

bool waitForProperty(const QObject& object, const char* name, const QVariant& value) {
    // qWaitFor handles events while it polls, which lets the worker's signals reach the
    // controller. It returns as soon as the value fits, or false after kWaitMs.
    return QTest::qWaitFor([&] { return object.property(name) == value; }, kWaitMs);
}

} // namespace

// The controller in the GUI thread with its worker in a thread of its own,
// against a local collection server.
class TestUploadController : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it: the server is gone before its directory is
    // removed.
    CollectionServerStandIn standIn_;

private slots:
    void initTestCase() {
        QVERIFY2(standIn_.start(dir_.path() + QStringLiteral("/")), "no test certificate or no port");
    }

    void packetsFlowToTheServer() {
        // One result for each packet, in the order sent. An empty object means accepted, so
        // "Duplicate" falls on the second packet queued.
        const QJsonArray results{QJsonObject{}, QJsonObject{{"message", "Duplicate"}}, QJsonObject{}};
        standIn_.server.answer(kBulk, {200, CollectionServerStandIn::results(results), {}});
        UploadController uploader(standIn_.config);
        QSignalSpy errors(&uploader, &UploadController::uploadError);
        QSignalSpy loggingIn(&uploader, &UploadController::isCurrentlyLoggingInChanged);
        uploader.newPacket(QStringLiteral("AA01"), Sat::KELP1);
        uploader.newPacket(QStringLiteral("AA02"), Sat::UNSET);
        uploader.newPacket(QStringLiteral("AA03"), Sat::KELPP);
        uploader.newPacket(QStringLiteral("AA04"), Sat::VEX1);
        // Four packets went in, but the one with satellite UNSET is not queued.
        QVERIFY(waitForProperty(uploader, "remaining", 3));

        // Refused before a login, and a login needs both texts.
        uploader.upload();
        uploader.login(QString(), QStringLiteral("pw"));
        uploader.login(QStringLiteral("station"), QString());
        // That nothing happens cannot be waited for, so the worker gets 300 ms in which a wrong
        // request would show.
        QTest::qWait(300);
        QVERIFY(loggingIn.isEmpty());
        QCOMPARE(standIn_.server.requestCount(), 0);

        uploader.login(QStringLiteral("station"), QStringLiteral("pw"));
        QVERIFY(waitForProperty(uploader, "isCurrentlyLoggingIn", true));
        QVERIFY(waitForProperty(uploader, "isLoggedIn", true));
        // Read without waiting: by the time isLoggedIn is true, this flag must already be cleared.
        QCOMPARE(uploader.isCurrentlyLoggingIn(), false);
        uploader.upload();
        // The refused packet leaves the queue too, so the count reaches 0 and not 1. It is kept in
        // rejected_packets.txt instead.
        QVERIFY(waitForProperty(uploader, "remaining", 0));
        QVERIFY(waitForProperty(uploader, "isCurrentlyUploading", false));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Duplicate"));
        QCOMPARE(TestFiles::read(standIn_.config.pendingFolder + "rejected_packets.txt"),
                 QByteArray("kelpp|AA03\n"));
        const QJsonArray sent = QJsonDocument::fromJson(standIn_.server.requests().last().body)
                                    .object()
                                    .value("packets")
                                    .toArray();
        QCOMPARE(sent.size(), 3);
        // The third packet sent is AA04, which shows that the order of queueing is kept.
        QCOMPARE(sent.at(2).toObject().value("satellite").toString(), QStringLiteral("vex1"));

        uploader.logout();
        QVERIFY(waitForProperty(uploader, "isLoggedIn", false));
    }

    void relaysFailures() {
        standIn_.server.answer(kTokens, {401, "no", {}});
        UploadController uploader(standIn_.config);
        QSignalSpy invalid(&uploader, &UploadController::invalidLoginCredentials);
        uploader.login(QStringLiteral("station"), QStringLiteral("wrong"));
        QVERIFY(invalid.wait(kWaitMs));

        standIn_.server.answer(kTokens, {200, {}, {}, HttpsTestServer::Behaviour::HangUp});
        QSignalSpy down(&uploader, &UploadController::serverDown);
        uploader.login(QStringLiteral("station"), QStringLiteral("pw"));
        QVERIFY(down.wait(kWaitMs));
        // The count is 1 although two logins failed: a 401 is an answer from a working server, a
        // dropped connection is not.
        QVERIFY(waitForProperty(uploader, "errorsInARow", 1));
        // Sets the login answer back, or a later test that logs in would still meet the hang-up.
        standIn_.grantLogins();
    }

    // Every packet handed over before the controller goes is on disk, and
    // the next run adopts it once the first has released its queue.
    void queueOutlivesTheController() {
        // Clears what earlier tests left behind, which would otherwise add to the 50.
        QDir(standIn_.config.pendingFolder).removeRecursively();
        QDir().mkpath(standIn_.config.pendingFolder);
        {
            UploadController first(standIn_.config);
            for (int i = 0; i < 50; ++i) {
                // No event loop runs between these calls and the end of the block, so the
                // controller's destruction has to see all 50 packets, BB00 to BB49, written.
                first.newPacket(QStringLiteral("BB%1").arg(i, 2, 10, QLatin1Char('0')), Sat::KELP1);
            }
        }
        UploadController second(standIn_.config);
        QVERIFY(waitForProperty(second, "remaining", 50));
    }
};

QTEST_GUILESS_MAIN(TestUploadController)
#include "tst_uploadcontroller.moc"
