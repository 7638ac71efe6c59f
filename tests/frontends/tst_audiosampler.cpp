#include "tst_audiosampler/PulseAudioServer.h"

#include "app/MessageProxy.h"
#include "decoding/PacketDecoder.h"
#include "frontends/audio/AudioInDemodulatorThread.h"
#include "frontends/audio/AudioSampler.h"
#include "frontends/simulation/PassSimulation.h"
#include "frontends/simulation/WavWriter.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QStringList g_messages;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_messages << message;
}

int inputDeviceIndex(const QString& name) {
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).deviceName() == name) {
            return i;
        }
    }
    return -1;
}

// What a receiver's audio carries for a KELP-P sync packet announcing
// 1250 bit/s RA256, after half a second of silence and followed by two.
std::vector<std::int16_t> syncPacketAudio() {
    PassSettings pass;
    pass.satellite = SatelliteChanger::Satellites::KELPP;
    pass.rateBps = 1250;
    pass.mode = 4;
    pass.gapSeconds = 0.5;
    pass.signal.preambleBits = 16;
    pass.signal.ebN0Db = 20.0;
    std::vector<std::int16_t> audio = simulateAudioPass(pass, {});
    audio.resize(audio.size() + 2 * 44100, 0);
    return audio;
}

} // namespace

// The sound card through a real sound server: the test runs a PulseAudio
// server of its own with a null sink, plays a burst into the sink and the
// sampler records the sink's monitor, as it would a receiver's audio.
class TestAudioSampler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qRegisterMetaType<SatelliteChanger::Satellites>("Satellites");
        qRegisterMetaType<AudioBlock>("AudioBlock");
        m_server = std::make_unique<PulseAudioServer>();
        // Qt's sound backend connects once, to the server named here.
        if (m_server->failure().isEmpty()) {
            qputenv("PULSE_SERVER", m_server->address().toLocal8Bit());
        }
    }

    // Whatever devices there are (none without a sound server).
    void startBeyondTheDeviceListFailsSilently() {
        AudioSampler sampler;
        const int count = QAudioDeviceInfo::availableDevices(QAudio::AudioInput).size();
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        const bool started = sampler.start(count);
        qInstallMessageHandler(previous);
        QVERIFY(!started);
        QVERIFY(!sampler.isStarted());
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
    }

    void aSecondStartKeepsTheRunningInput() {
        if (!m_server->failure().isEmpty()) {
            QSKIP(qPrintable(skipReason()));
        }
        AudioSampler sampler;
        const int monitor = inputDeviceIndex(m_server->monitorSourceName());
        QVERIFY(monitor >= 0);
        QVERIFY(sampler.start(monitor));
        const QList<QAudioInput*> inputs = sampler.findChildren<QAudioInput*>();
        QCOMPARE(inputs.size(), 1);
        QVERIFY(sampler.start(monitor + 1));
        QCOMPARE(sampler.findChildren<QAudioInput*>(), inputs);
        QCOMPARE(inputs.first()->format().sampleRate(), 44100);
        sampler.stop();
        QVERIFY(!sampler.isStarted());
    }

    // The burst played into the sound server reaches the decoder as the
    // sound card's sync packet; both consumers get every block, the
    // demodulator first.
    void aSyncPacketPlayedIntoTheServerIsDecoded() {
        if (!m_server->failure().isEmpty()) {
            QSKIP(qPrintable(skipReason()));
        }
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("burst.wav"));
        QVERIFY(writeMonoWav(wav.toStdString(), 44100, syncPacketAudio()));

        PacketDecoder decoder(dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              dir.path() + QLatin1Char('/'), nullptr);
        decoder.changeSatellite(SatelliteChanger::Satellites::KELPP);
        AudioInDemodulatorThread demodulatorThread(&decoder);
        demodulatorThread.start();
        AudioSampler sampler;
        QStringList order;
        long demodulatorSamples = 0;
        long waterfallSamples = 0;
        connect(&sampler, &AudioSampler::audioSamplesReadyFor1250, &demodulatorThread,
                &AudioInDemodulatorThread::demodulate);
        connect(&sampler, &AudioSampler::audioSamplesReadyFor1250, this, [&](const AudioBlock& samples) {
            order << QStringLiteral("demodulator");
            demodulatorSamples += samples.size();
        });
        connect(&sampler, &AudioSampler::audioSamples, this, [&](const AudioBlock& samples) {
            order << QStringLiteral("waterfall");
            waterfallSamples += samples.size();
        });
        QSignalSpy packets(&decoder, &PacketDecoder::newPacket);

        QVERIFY(sampler.start(inputDeviceIndex(m_server->monitorSourceName())));
        m_server->play(wav);
        QTRY_VERIFY_WITH_TIMEOUT(packets.count() > 0, 30000);
        sampler.stop();

        QCOMPARE(packets.at(0).at(1).toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(0).at(2).toString(), QStringLiteral("TX Sync"));
        QVERIFY(demodulatorSamples >= 44100);
        QCOMPARE(waterfallSamples, demodulatorSamples);
        for (int i = 0; i + 1 < order.size(); i += 2) {
            QCOMPARE(order.at(i), QStringLiteral("demodulator"));
            QCOMPARE(order.at(i + 1), QStringLiteral("waterfall"));
        }
    }

    // Last, as it ends the server: the input stops with an error and the
    // interface hears that the device is gone.
    void aServerThatGoesAwayIsADisconnectedDevice() {
        if (!m_server->failure().isEmpty()) {
            QSKIP(qPrintable(skipReason()));
        }
        AudioSampler sampler;
        QSignalSpy blocks(&sampler, &AudioSampler::audioSamples);
        QSignalSpy disconnected(&MessageProxy::instance(), &MessageProxy::audioDeviceDisconnected);
        QVERIFY(sampler.start(inputDeviceIndex(m_server->monitorSourceName())));
        QTRY_VERIFY_WITH_TIMEOUT(blocks.count() > 0, 20000);
        m_server.reset();
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 20000);
    }

private:
    QString skipReason() const {
        return QStringLiteral("no sound server for this test: ") + m_server->failure();
    }

    std::unique_ptr<PulseAudioServer> m_server;
};

QTEST_GUILESS_MAIN(TestAudioSampler)
#include "tst_audiosampler.moc"
