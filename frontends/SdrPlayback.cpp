#include "frontends/SdrPlayback.h"

#include "decoding/PacketDecoder.h"
#include "frontends/IqChain.h"
#include "frontends/sources/IqFileSource.h"

#include <memory>

SdrPlayback::SdrPlayback(PacketDecoder& decoder, const SdrPlaybackSettings& settings)
    : m_worker(&m_shared,
               std::make_unique<IqFileSource>(IqFileSourceSettings{settings.recordingPath, false})),
      m_recordedAt(settings.recordedAt) {
    // The offset takes the place of the station's Doppler and user offset:
    // the mixer picks it up at the start, or with the first buffer played
    // from memory. Nothing but the end of the recording stops a playback.
    m_shared.frequencyCorrection = settings.offsetHz;
    m_shared.allowedToRun = true;
    m_worker.setAwaitSyncVerdict(false);

    QObject::connect(
        &m_worker, &SDRWorker::dataReady, &decoder,
        [this, &decoder](const QDateTime& demodulatedAt, const QString& source, const QString& hex) {
            ++m_framesDelivered;
            m_lastFrameHex = hex;
            const QDateTime stamp = m_recordedAt.isValid()
                                        ? m_recordedAt.addMSecs(m_samplesPlayed * 1000 / IqChain::inputRateHz)
                                        : demodulatedAt;
            decoder.decodablePacketReceived(stamp, source, hex);
        },
        Qt::DirectConnection);
    QObject::connect(&decoder, &PacketDecoder::resetDemodulators, &m_worker, &SDRWorker::requestReset,
                     Qt::DirectConnection);
    QObject::connect(&decoder, &PacketDecoder::newSatelliteEcho, &m_worker, &SDRWorker::requestSatellite,
                     Qt::DirectConnection);
    QObject::connect(&m_worker, &SDRWorker::cannotConnectToSDR, &m_worker, [this] { m_failed = true; });
    QObject::connect(&m_worker, &SDRWorker::SDRHasBeenDisconnected, &m_worker, [this] { m_failed = true; });
    // The demodulators serve the satellite's frame lengths from the first sample on.
    decoder.changeSatellite(settings.satellite);
}

bool SdrPlayback::playRecording() {
    m_failed = false;
    m_worker.start(0, IqChain::inputRateHz, 0.0, 0);
    return !m_failed;
}

void SdrPlayback::setFrequencyCorrection(int offsetHz) {
    QMutexLocker locker(&m_shared.mutex);
    m_shared.frequencyCorrection = offsetHz;
}

void SdrPlayback::play(const std::uint8_t* iq, std::uint32_t lengthBytes) {
    m_worker.processBuffer(iq, lengthBytes);
    m_samplesPlayed += lengthBytes / 2;
}
