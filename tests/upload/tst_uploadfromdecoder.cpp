#include "decoding/PacketDecoder.h"
#include "tests/decoding/tst_packetdecoder/DecoderProbe.h"
#include "tests/support/HttpsTestServer.h"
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

QByteArray results(int count) {
    QJsonArray elements;
    for (int i = 0; i < count; ++i) {
        elements.append(QJsonObject());
    }
    return QJsonDocument(QJsonObject{{"results", elements}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Packets typed into the decoder, in its own thread, reach a local
// collection server through the uploader in two batches.
class TestUploadFromDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodedPacketsReachTheServerInBatches() {
        HttpsTestServer server;
        QVERIFY2(server.start(), "no test certificate or no port");
        server.answer("/api/tokens", {200, R"({"token":"abc"})", {}});
        server.answer("/api/packets/bulk", {200, results(20), {}});
        QTemporaryDir dir;
        UploadConfig config;
        config.baseUrl = server.url(QStringLiteral("/api/"));
        config.sslConfiguration = server.trustingConfiguration();
        config.pendingFolder = dir.path() + QStringLiteral("/");

        QThread thread;
        auto* decoder = new PacketDecoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        decoder->moveToThread(&thread);
        connect(&thread, &QThread::finished, decoder, &QObject::deleteLater);
        UploadController uploader(config);
        connect(decoder, &PacketDecoder::newPacketMinimal, &uploader, &UploadController::newPacket);
        thread.start();

        QStringList typed;
        for (int i = 0; i < 25; ++i) {
            typed << hex(packet(1, 128, 0, quint8(i + 1)));
        }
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
        QTRY_VERIFY_WITH_TIMEOUT(!uploader.isCurrentlyUploading(), kWaitMs);
        server.answer("/api/packets/bulk", {200, results(5), {}});
        uploader.upload();
        QTRY_COMPARE_WITH_TIMEOUT(uploader.remaining(), 0, kWaitMs);

        QStringList sent;
        for (const HttpsTestServer::Request& request : server.requests()) {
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
