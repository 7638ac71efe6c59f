#include "decoding/PacketDecoder.h"
#include "tests/decoding/tst_packetdecoder/DecoderProbe.h"
#include "tests/upload/tst_uploadworker/CollectionServerStandIn.h"
#include "upload/UploadController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using decodertest::hex;
using decodertest::packet;
using Satellites = SatelliteChanger::Satellites;

namespace {

constexpr int kWaitMs = 20000;

} // namespace

// Packets typed into the decoder, in its own thread, reach a local
// collection server through the uploader in two batches.
class TestUploadFromDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodedPacketsReachTheServerInBatches() {
        QTemporaryDir dir;
        CollectionServerStandIn standIn;
        QVERIFY2(standIn.start(dir.path() + QStringLiteral("/")), "no test certificate or no port");
        HttpsTestServer& server = standIn.server;
        // The number of results in the reply decides how many packets leave the queue: 20 results
        // take 25 down to 5.
        server.answer(CollectionServerStandIn::kBulk, {200, CollectionServerStandIn::plainResults(20), {}});

        QThread thread;
        auto* decoder = new PacketDecoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        decoder->moveToThread(&thread);
        connect(&thread, &QThread::finished, decoder, &QObject::deleteLater);
        UploadController uploader(standIn.config);
        connect(decoder, &PacketDecoder::newPacketMinimal, &uploader, &UploadController::newPacket);
        thread.start();

        QStringList typed;
        for (int i = 0; i < 25; ++i) {
            typed << hex(packet(1, 128, 0, quint8(i + 1)));
        }
        // The lambda runs in the decoder's thread, where the decoder now lives. Of its 26 inputs
        // only 25 may be queued: the first one comes before changeSatellite, and the comparison
        // with typed at the end would show it as an extra packet.
        QMetaObject::invokeMethod(decoder, [decoder, typed] {
            decoder->manualPacketInput(QStringLiteral("QMLMANUAL"), typed.first());
            decoder->changeSatellite(Satellites::VEX1);
            for (const QString& text : typed) {
                decoder->manualPacketInput(QStringLiteral("MANUAL"), text);
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(uploader.remaining(), 25, kWaitMs);

        uploader.login(QStringLiteral("station"), QStringLiteral("pw"));
        QTRY_VERIFY_WITH_TIMEOUT(uploader.isLoggedIn(), kWaitMs);
        uploader.upload();
        QTRY_COMPARE_WITH_TIMEOUT(uploader.remaining(), 5, kWaitMs);
        // The count can reach 5 while the upload is still marked as running, so the test waits for
        // idle before it changes the answer and uploads again.
        QTRY_VERIFY_WITH_TIMEOUT(!uploader.isCurrentlyUploading(), kWaitMs);
        server.answer(CollectionServerStandIn::kBulk, {200, CollectionServerStandIn::plainResults(5), {}});
        uploader.upload();
        QTRY_COMPARE_WITH_TIMEOUT(uploader.remaining(), 0, kWaitMs);

        QStringList sent;
        for (const HttpsTestServer::Request& request : server.requests()) {
            // A request without a JSON body, such as a login, parses to an empty array here and
            // adds nothing to sent.
            for (const QJsonValue& entry :
                 QJsonDocument::fromJson(request.body).object().value("packets").toArray()) {
                QCOMPARE(entry.toObject().value("satellite").toString(), QStringLiteral("vex1"));
                sent << entry.toObject().value("packet").toString();
            }
        }
        QCOMPARE(sent, typed);
        thread.quit();
        QVERIFY(thread.wait());
    }
};

QTEST_GUILESS_MAIN(TestUploadFromDecoder)
#include "tst_uploadfromdecoder.moc"
