#include "tests/support/TestFiles.h"
#include "tst_uploadworker/CollectionServerStandIn.h"
#include "upload/UploadWorker.h"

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
const QByteArray kToken = CollectionServerStandIn::kToken;
using Replies = CollectionServerStandIn;

// The number is padded to four digits, so packet(7) is 0A1B0007 and sorting the texts also sorts
// the numbers.
QString packet(int i) {
    return QStringLiteral("0A1B%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The queue file text of packets first..last of KELP-1.
QByteArray queueLines(int first, int last) {
    QByteArray lines;
    for (int i = first; i <= last; ++i) {
        lines += "kelp1|" + packet(i).toLatin1() + "\n";
    }
    return lines;
}

// The packet texts of a bulk upload body, in the order sent.
QStringList sentPackets(const QByteArray& body) {
    QStringList packets;
    for (const QJsonValue& entry : QJsonDocument::fromJson(body).object().value("packets").toArray()) {
        packets << entry.toObject().value("packet").toString();
    }
    return packets;
}

// A worker in the test's thread, with its signals recorded.
struct Client {
    // The spies are members, so they are connected before this body runs, and what start() emits
    // while it adopts old queues is recorded too.
    explicit Client(const UploadConfig& config) : worker(config, nullptr) { worker.start(); }

    // The state is the value of the latest signal. Before any signal the client counts as logged
    // out, idle and with nothing remaining.
    bool isLoggedIn() const { return !loggedIn.isEmpty() && loggedIn.last().first().toBool(); }
    bool isUploading() const { return !uploading.isEmpty() && uploading.last().first().toBool(); }
    int remainingNow() const { return remaining.isEmpty() ? 0 : remaining.last().first().toInt(); }

    // The default password contains a colon on purpose, since Basic credentials join user and
    // password with one.
    bool logIn(const QString& user = QStringLiteral("station"),
               const QString& password = QStringLiteral("s:cret")) {
        worker.loginSlot(user, password);
        return QTest::qWaitFor([this] { return isLoggedIn(); }, kWaitMs);
    }

    // Runs one upload until the worker is idle again.
    bool uploadOnce() {
        // Old signals are dropped so that only this upload is judged. The worker reports the start
        // from within upload(), so a list that is still empty afterwards means it refused, and the
        // result is false without waiting.
        uploading.clear();
        worker.upload();
        return !uploading.isEmpty() && QTest::qWaitFor([this] { return !isUploading(); }, kWaitMs);
    }

    // Both ends are included: queue(0, 24) adds 25 packets.
    void queue(int first, int last) {
        for (int i = first; i <= last; ++i) {
            worker.newPacket(packet(i), Sat::KELP1);
        }
    }

    // Declared before the spies because their initialisers take its address. Members are destroyed
    // in reverse order, so the worker also outlives them.
    UploadWorker worker;
    QSignalSpy uploading{&worker, &UploadWorker::isCurrentlyUploadingChanged};
    QSignalSpy loggedIn{&worker, &UploadWorker::isLoggedInChanged};
    QSignalSpy loggingIn{&worker, &UploadWorker::isCurrentlyLoggingInChanged};
    QSignalSpy remaining{&worker, &UploadWorker::remainingChanged};
    QSignalSpy errors{&worker, &UploadWorker::errorsInARowChanged};
    QSignalSpy error{&worker, &UploadWorker::error};
    QSignalSpy invalid{&worker, &UploadWorker::invalidLoginCredentials};
    QSignalSpy down{&worker, &UploadWorker::serverDown};
    QSignalSpy timedOut{&worker, &UploadWorker::timedOut};
};

} // namespace

class TestUploadWorker : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    CollectionServerStandIn standIn_;
    HttpsTestServer& server_ = standIn_.server;
    UploadConfig& config_ = standIn_.config;

private slots:
    void initTestCase() { QVERIFY2(standIn_.start(QString()), "no test certificate or no port"); }

    void init() {
        // init() also runs before every data row. A new folder each time keeps a worker from
        // adopting queue files that an earlier run left behind.
        static int run = 0;
        config_.pendingFolder = dir_.path() + QStringLiteral("/pending%1/").arg(++run);
        QDir().mkpath(config_.pendingFolder);
        // Tests replace these answers, so the successful ones are put back. The request list is
        // emptied because the tests count requests and index them from 0.
        standIn_.grantLogins();
        server_.answer(kBulk, {200, Replies::plainResults(20), {}});
        server_.clearRequests();
    }

    void loginSendsBasicCredentialsAndSettles() {
        Client client(config_);
        client.worker.loginSlot(QStringLiteral("station"), QStringLiteral("s:cret"));
        // The first signal comes from within loginSlot, before the event loop has run.
        QCOMPARE(client.loggingIn.size(), 1);
        QVERIFY(QTest::qWaitFor([&] { return client.isLoggedIn(); }, kWaitMs));
        QCOMPARE(client.loggingIn.last().first().toBool(), false);
        QVERIFY(client.errors.isEmpty());
        QVERIFY(client.error.isEmpty());

        QCOMPARE(server_.requestCount(), 1);
        const HttpsTestServer::Request& request = server_.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kTokens);
        // Only the first colon separates user and password, so s:cret must arrive whole.
        QCOMPARE(request.headers.value("authorization"), "Basic " + QByteArray("station:s:cret").toBase64());
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QVERIFY(request.body.isEmpty());
    }

    void loginFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("errorsInARow");
        QTest::addColumn<bool>("invalidCredentials");
        QTest::addColumn<QString>("errorText");
        const QString parsing = QStringLiteral("Parsing error during reply processing");
        // A 401 is reported through invalidLoginCredentials alone: it neither raises the error
        // count nor emits an error text. The other rows count one error each.
        QTest::newRow("wrong password") << 401 << QByteArray("denied") << QString() << 0 << true << QString();
        QTest::newRow("missing token")
            << 200 << QByteArray(R"({"user":"station"})") << R"({"user":"station"} doesn't contain the token)"
            << 1 << false << parsing;
        QTest::newRow("array instead of object")
            << 200 << QByteArray(R"(["T0k3n"])") << "Can not be parsed to a QJsonObject" << 1 << false
            << parsing;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>hello</html>") << QString() << 1 << false
                                  << parsing;
        // The star stands for any text that is not empty, since the wording for a 500 is not fixed
        // by this test.
        QTest::newRow("server error") << 500 << QByteArray("oops") << QString() << 1 << false << QString("*");
    }

    void loginFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, warning);
        QFETCH(int, errorsInARow);
        QFETCH(bool, invalidCredentials);
        QFETCH(QString, errorText);
        server_.answer(kTokens, {status, body, {}});
        if (!warning.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8());
        }
        Client client(config_);
        client.worker.loginSlot(QStringLiteral("station"), QStringLiteral("wrong"));
        // A login attempt emits this signal twice, true at the start and false at the end, so two
        // signals mean it is over.
        QVERIFY(QTest::qWaitFor([&] { return client.loggingIn.size() == 2; }, kWaitMs));
        // Gives late signals time to arrive, so that the exact counts below would notice one too
        // many.
        QTest::qWait(300);
        QVERIFY(!client.isLoggedIn());
        QCOMPARE(client.loggingIn.last().first().toBool(), false);
        QCOMPARE(client.invalid.size(), invalidCredentials ? 1 : 0);
        QCOMPARE(client.errors.size(), errorsInARow);
        QCOMPARE(client.error.size(), errorText.isEmpty() ? 0 : 1);
        if (errorText == QStringLiteral("*")) {
            QVERIFY(!client.error.first().first().toString().isEmpty());
        } else if (!errorText.isEmpty()) {
            QCOMPARE(client.error.first().first().toString(), errorText);
        }
    }

    // The certificate is checked: a server the client does not trust is an error.
    void untrustedServerIsAnError() {
        UploadConfig config = config_;
        config.sslConfiguration = QSslConfiguration::defaultConfiguration();
        Client client(config);
        client.worker.loginSlot(QStringLiteral("station"), QStringLiteral("s:cret"));
        QVERIFY(client.error.wait(kWaitMs));
        QVERIFY(!client.isLoggedIn());
        QCOMPARE(client.errors.size(), 1);
        // The TLS handshake fails before any HTTP request is sent, so the server has nothing to
        // record.
        QCOMPARE(server_.requestCount(), 0);
    }

    // Credentials never travel in clear text.
    void plainHttpIsRefused() {
        UploadConfig config = config_;
        config.baseUrl.setScheme(QStringLiteral("http"));
        QTest::ignoreMessage(QtWarningMsg, "The collection server address is not https; login refused");
        Client client(config);
        client.worker.loginSlot(QStringLiteral("station"), QStringLiteral("s:cret"));
        // The refusal happens inside loginSlot: the error is there before the event loop runs, and
        // no login is ever reported as started.
        QCOMPARE(client.error.size(), 1);
        QVERIFY(client.loggingIn.isEmpty());
        // A request sent in spite of the refusal would need the event loop to get out, so it gets
        // 200 ms to show up.
        QTest::qWait(200);
        QCOMPARE(server_.requestCount(), 0);
    }

    // The time-out counts once, the aborted reply once more.
    void loginTimesOut() {
        server_.answer(kTokens, {200, {}, {}, HttpsTestServer::Behaviour::Silent});
        Client client(config_);
        client.worker.loginSlot(QStringLiteral("station"), QStringLiteral("s:cret"));
        QVERIFY(client.timedOut.wait(kWaitMs));
        QCOMPARE(client.errors.size(), 2);
        QCOMPARE(client.errors.last().first().toInt(), 2);
        // Although the count rises twice, only one error text is emitted for the attempt.
        QCOMPARE(client.error.size(), 1);
        QCOMPARE(client.loggingIn.last().first().toBool(), false);
        QVERIFY(!client.isLoggedIn());
        QCOMPARE(server_.requestCount(), 1);
    }

    void uploadsInBatchesOfTwenty() {
        Client client(config_);
        client.queue(0, 24);
        QCOMPARE(client.remainingNow(), 25);
        // The file matches the queue as soon as newPacket returns, before any login, so packets
        // are on disk while they wait.
        QCOMPARE(TestFiles::read(client.worker.queueFile()), queueLines(0, 24));
        // Nothing is sent before a login, nor does a new packet start an upload.
        client.worker.upload();
        QVERIFY(client.uploading.isEmpty());
        QVERIFY(client.logIn());

        QVERIFY(client.uploadOnce());
        QCOMPARE(client.remainingNow(), 5);
        // The file shrinks together with the queue: packets 0 to 19 are gone and 20 to 24 remain.
        QCOMPARE(TestFiles::read(client.worker.queueFile()), queueLines(20, 24));
        const HttpsTestServer::Request& first = server_.requests().last();
        QCOMPARE(first.path, kBulk);
        QCOMPARE(first.headers.value("authorization"), "Bearer " + kToken);
        QCOMPARE(first.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(sentPackets(first.body).size(), 20);
        QCOMPARE(sentPackets(first.body).first(), packet(0));
        QCOMPARE(QJsonDocument::fromJson(first.body).object().value("packets").toArray().at(0).toObject(),
                 QJsonObject({{"packet", packet(0)}, {"satellite", "kelp1"}}));

        // The second batch holds only five packets, so the reply is changed to five results.
        server_.answer(kBulk, {200, Replies::plainResults(5), {}});
        QVERIFY(client.uploadOnce());
        QCOMPARE(sentPackets(server_.requests().last().body),
                 QStringList({packet(20), packet(21), packet(22), packet(23), packet(24)}));
        QCOMPARE(client.remainingNow(), 0);
        QCOMPARE(TestFiles::read(client.worker.queueFile()), QByteArray());
        QVERIFY(client.error.isEmpty());
        // An empty queue sends nothing.
        const int requests = server_.requestCount();
        // Cleared so that a start signal from this last call could not be confused with an earlier
        // one.
        client.uploading.clear();
        client.worker.upload();
        QVERIFY(client.uploading.isEmpty());
        QCOMPARE(server_.requestCount(), requests);
    }

    // Packets without a result stay in front and are sent again; a reply
    // with more results than packets sent never removes unsent packets.
    void resultsReportOnTheFrontOfTheQueue_data() {
        QTest::addColumn<int>("queued");
        QTest::addColumn<int>("resultCount");
        QTest::addColumn<int>("left");
        // Five are sent and three results come back, so packets 3 and 4 stay.
        QTest::newRow("fewer results than sent") << 5 << 3 << 2;
        // Only 20 of the 23 are sent. The 25 results may remove no more than those 20, so packets
        // 20 to 22 stay.
        QTest::newRow("more results than sent") << 23 << 25 << 3;
    }

    void resultsReportOnTheFrontOfTheQueue() {
        QFETCH(int, queued);
        QFETCH(int, resultCount);
        QFETCH(int, left);
        server_.answer(kBulk, {200, Replies::plainResults(resultCount), {}});
        Client client(config_);
        client.queue(0, queued - 1);
        QVERIFY(client.logIn());
        QVERIFY(client.uploadOnce());
        QCOMPARE(client.remainingNow(), left);
        // The first packet kept is number queued - left: 5 - 2 = 3 in the first row, 23 - 3 = 20
        // in the second.
        QCOMPARE(TestFiles::read(client.worker.queueFile()), queueLines(queued - left, queued - 1));
        QVERIFY(client.uploadOnce());
        QCOMPARE(sentPackets(server_.requests().last().body).first(), packet(queued - left));
    }

    void rejectedPacketsAreSetAside() {
        // Results match packets by position, and a message marks a rejection. With four packets
        // sent, 0 and 2 are accepted, 1 is rejected, and 3 has no result and stays queued.
        const QJsonArray elements{QJsonObject{}, QJsonObject{{"message", "Packet already known"}},
                                  QJsonObject{}};
        server_.answer(kBulk, {200, Replies::results(elements), {}});
        Client client(config_);
        client.queue(0, 3);
        QVERIFY(client.logIn());
        QVERIFY(client.uploadOnce());
        QCOMPARE(client.error.size(), 1);
        QCOMPARE(client.error.first().first().toString(), QStringLiteral("Packet already known"));
        QCOMPARE(TestFiles::read(client.worker.rejectedFile()), queueLines(1, 1));
        QCOMPARE(TestFiles::read(client.worker.queueFile()), queueLines(3, 3));
        QCOMPARE(client.remainingNow(), 1);
    }

    // When the rejected packets cannot be written, the packet stays queued.
    void unwritableRejectedFileKeepsThePacket() {
        const QJsonArray elements{QJsonObject{{"message", "Malformed"}}, QJsonObject{}};
        server_.answer(kBulk, {200, Replies::results(elements), {}});
        Client client(config_);
        // A folder at the path of the rejected file makes it impossible to open that path for
        // writing.
        QVERIFY(QDir().mkpath(client.worker.rejectedFile()));
        client.queue(0, 2);
        QVERIFY(client.logIn());
        QVERIFY(client.uploadOnce());
        // Packets 0, 1 and 2 are sent and two results return. Packet 0 is rejected but cannot be
        // set aside, so it moves to the back; 1 is accepted; 2 has no result. That leaves 2, then
        // 0.
        QByteArray expected = queueLines(2, 2) + queueLines(0, 0);
        QCOMPARE(TestFiles::read(client.worker.queueFile()), expected);
        QCOMPARE(client.remainingNow(), 2);
    }

    void serverErrorsCountUntilAnUploadSucceeds() {
        Client client(config_);
        client.queue(0, 1);
        QVERIFY(client.logIn());
        server_.answer(kBulk, {503, "busy", {}});
        QVERIFY(client.uploadOnce());
        server_.answer(kBulk, {200, {}, {}, HttpsTestServer::Behaviour::HangUp});
        QVERIFY(client.uploadOnce());
        // The two failures raise the count to 2, but only one of them is reported as serverDown.
        QCOMPARE(client.down.size(), 1);
        QCOMPARE(client.errors.last().first().toInt(), 2);
        server_.answer(kBulk, {200, "not json", {}});
        QVERIFY(client.uploadOnce());
        // The third signal is the reset to 0. Of the two error texts, the last comes from the
        // reply that is not JSON.
        QCOMPARE(client.errors.size(), 3);
        QCOMPARE(client.error.size(), 2);
        QCOMPARE(client.error.last().first().toString(),
                 QStringLiteral("Parsing error during reply processing"));
        // A reply that is not understood still resets the count and keeps the queue.
        QCOMPARE(client.errors.last().first().toInt(), 0);
        QCOMPARE(TestFiles::read(client.worker.queueFile()), queueLines(0, 1));
    }

    void unauthorizedUploadLogsInAgain() {
        Client client(config_);
        client.queue(0, 2);
        QVERIFY(client.logIn());
        server_.answer(kBulk, {401, "token expired", {}});
        // Drops the signal of the first login, so that the first one recorded from here on must be
        // the false caused by the 401.
        client.loggedIn.clear();
        QVERIFY(client.uploadOnce());
        QVERIFY(QTest::qWaitFor([&] { return client.isLoggedIn(); }, kWaitMs));
        QCOMPARE(client.loggedIn.first().first().toBool(), false);
        QCOMPARE(client.remainingNow(), 3);
        QVERIFY(client.errors.isEmpty());
        // The three requests are the login, the refused upload and the new login. The worker does
        // not send the packets again by itself; they stay queued until the next upload().
        QCOMPARE(server_.requestCount(), 3);
        QCOMPARE(server_.requests().at(2).path, kTokens);
        // The worker logs in again with the credentials of the first login, without a new call to
        // loginSlot.
        QCOMPARE(server_.requests().at(2).headers.value("authorization"),
                 server_.requests().at(0).headers.value("authorization"));

        server_.answer(kBulk, {200, Replies::plainResults(3), {}});
        QVERIFY(client.uploadOnce());
        QCOMPARE(client.remainingNow(), 0);
    }

    void logoutRefusesUploads() {
        Client client(config_);
        client.queue(0, 0);
        QVERIFY(client.logIn());
        client.worker.logout();
        QVERIFY(!client.isLoggedIn());
        // The packet is still queued, so only the logout can be what stops this upload.
        client.worker.upload();
        QVERIFY(client.uploading.isEmpty());
    }

    void unsetPacketIsNeverQueued() {
        Client client(config_);
        client.worker.newPacket(packet(1), Sat::UNSET);
        QVERIFY(client.remaining.isEmpty());
        // The queue file does not exist before a packet has been queued.
        QVERIFY(!QFile::exists(client.worker.queueFile()));
        client.worker.newPacket(packet(2), Sat::VEX1);
        client.worker.newPacket(packet(3), Sat::KELPP);
        QCOMPARE(TestFiles::read(client.worker.queueFile()),
                 "vex1|" + packet(2).toLatin1() + "\nkelpp|" + packet(3).toLatin1() + "\n");
    }

    // Queues of ended runs are merged into the new instance's file and
    // deleted; a queue whose instance still runs is left alone.
    void adoptsTheQueuesOfEndedInstances() {
        const QString folder = config_.pendingFolder;
        QVERIFY(TestFiles::write(folder + "AAAAAA_upload_queue.txt", queueLines(0, 2)));
        QVERIFY(TestFiles::write(folder + "BBBBBB_upload_queue.txt", queueLines(3, 4)));
        // Its content is valid queue text, but its name does not end like that of a queue file, so
        // it must be neither loaded nor deleted.
        QVERIFY(TestFiles::write(folder + "notes.txt", queueLines(7, 7)));
        Client running(config_);
        // The new instance takes over three packets from one file and two from the other, and
        // reports the total during start().
        QCOMPARE(running.remainingNow(), 5);
        running.queue(5, 6);

        // Started while the first instance is still alive, so it must find nothing to adopt.
        Client next(config_);
        QCOMPARE(next.remainingNow(), 0);
        QVERIFY(QFile::exists(running.worker.queueFile()));
        QVERIFY(!QFile::exists(folder + "AAAAAA_upload_queue.txt"));
        QVERIFY(!QFile::exists(folder + "BBBBBB_upload_queue.txt"));
        QVERIFY(QFile::exists(folder + "notes.txt"));
        QByteArray adopted = TestFiles::read(running.worker.queueFile());
        QList<QByteArray> lines = adopted.split('\n');
        // The text ends with a newline, so split leaves an empty last piece, which would otherwise
        // sort to the front.
        lines.removeLast();
        // The order in which the two old files are adopted is not part of the contract, so the
        // lines are sorted before they are compared.
        std::sort(lines.begin(), lines.end());
        QCOMPARE(lines.join('\n') + '\n', queueLines(0, 6));
    }

    void instanceIdsAreSixCharactersOfTheAlphabet() {
        QSet<QString> ids;
        const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{6}$"));
        for (int i = 0; i < 200; ++i) {
            const QString id = UploadFolder::makeInstanceId();
            QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        // The set drops repeated ids. With 62 characters in six places a repeat among 200 is very
        // unlikely, so the limit leaves room for chance and still catches a generator that keeps
        // repeating itself.
        QVERIFY(ids.size() > 190);
    }
};

QTEST_GUILESS_MAIN(TestUploadWorker)
#include "tst_uploadworker.moc"
