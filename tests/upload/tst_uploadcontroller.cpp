#include "tests/support/HttpsTestServer.h"
#include "tests/support/TestFiles.h"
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
const QByteArray kTokens = "/api/tokens";
const QByteArray kBulk = "/api/packets/bulk";

bool waitForProperty(const QObject& object, const char* name, const QVariant& value) {
    return QTest::qWaitFor([&] { return object.property(name) == value; }, kWaitMs);
}

} // namespace

// The controller in the GUI thread with its worker in a thread of its own,
// against a local collection server.
class TestUploadController : public QObject {
    Q_OBJECT

private:
    HttpsTestServer server_;
    QTemporaryDir dir_;
    UploadConfig config_;

private slots:
    void initTestCase() {
        QVERIFY2(server_.start(), "no test certificate or no port");
        config_.baseUrl = server_.url(QStringLiteral("/api/"));
        config_.sslConfiguration = server_.trustingConfiguration();
        config_.pendingFolder = dir_.path() + QStringLiteral("/");
        server_.answer(kTokens, {200, R"({"token":"abc"})", {}});
    }

    void packetsFlowToTheServer() {
        const QJsonArray results{QJsonObject{}, QJsonObject{{"message", "Duplicate"}}, QJsonObject{}};
        server_.answer(kBulk, {200, QJsonDocument(QJsonObject{{"results", results}}).toJson(), {}});
        UploadController uploader(config_);
        QSignalSpy errors(&uploader, &UploadController::uploadError);
        QSignalSpy loggingIn(&uploader, &UploadController::isCurrentlyLoggingInChanged);
        uploader.newPacket(QStringLiteral("AA01"), Sat::KELP1);
        uploader.newPacket(QStringLiteral("AA02"), Sat::UNSET);
        uploader.newPacket(QStringLiteral("AA03"), Sat::KELPP);
        uploader.newPacket(QStringLiteral("AA04"), Sat::VEX1);
        QVERIFY(waitForProperty(uploader, "remaining", 3));

        // Refused before a login, and a login needs both texts.
        uploader.upload();
        uploader.login(QString(), QStringLiteral("pw"));
        uploader.login(QStringLiteral("station"), QString());
        QTest::qWait(300);
        QVERIFY(loggingIn.isEmpty());
        QCOMPARE(server_.requestCount(), 0);

        uploader.login(QStringLiteral("station"), QStringLiteral("pw"));
        QVERIFY(waitForProperty(uploader, "isCurrentlyLoggingIn", true));
        QVERIFY(waitForProperty(uploader, "isLoggedIn", true));
        QCOMPARE(uploader.isCurrentlyLoggingIn(), false);
        uploader.upload();
        QVERIFY(waitForProperty(uploader, "remaining", 0));
        QVERIFY(waitForProperty(uploader, "isCurrentlyUploading", false));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Duplicate"));
        QCOMPARE(TestFiles::read(config_.pendingFolder + "rejected_packets.txt"), QByteArray("kelpp|AA03\n"));
        const QJsonArray sent =
            QJsonDocument::fromJson(server_.requests().last().body).object().value("packets").toArray();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(2).toObject().value("satellite").toString(), QStringLiteral("vex1"));

        uploader.logout();
        QVERIFY(waitForProperty(uploader, "isLoggedIn", false));
    }

    void relaysFailures() {
        server_.answer(kTokens, {401, "no", {}});
        UploadController uploader(config_);
        QSignalSpy invalid(&uploader, &UploadController::invalidLoginCredentials);
        uploader.login(QStringLiteral("station"), QStringLiteral("wrong"));
        QVERIFY(invalid.wait(kWaitMs));

        server_.answer(kTokens, {200, {}, {}, HttpsTestServer::Behaviour::HangUp});
        QSignalSpy down(&uploader, &UploadController::serverDown);
        uploader.login(QStringLiteral("station"), QStringLiteral("pw"));
        QVERIFY(down.wait(kWaitMs));
        QVERIFY(waitForProperty(uploader, "errorsInARow", 1));
        server_.answer(kTokens, {200, R"({"token":"abc"})", {}});
    }

    // Every packet handed over before the controller goes is on disk, and
    // the next run adopts it once the first has released its queue.
    void queueOutlivesTheController() {
        QDir(config_.pendingFolder).removeRecursively();
        QDir().mkpath(config_.pendingFolder);
        {
            UploadController first(config_);
            for (int i = 0; i < 50; ++i) {
                first.newPacket(QStringLiteral("BB%1").arg(i, 2, 10, QLatin1Char('0')), Sat::KELP1);
            }
        }
        UploadController second(config_);
        QVERIFY(waitForProperty(second, "remaining", 50));
    }
};

QTEST_GUILESS_MAIN(TestUploadController)
#include "tst_uploadcontroller.moc"
