#include "frontends/SDRWorker.h"

#include "frontends/MagicDemodulator.h"
#include "frontends/SdrSharedState.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdio>

SDRWorker::SDRWorker(SdrSharedState* shared, std::unique_ptr<SampleSource> source, QObject* parent)
    : QObject(parent), m_shared(shared), m_source(std::move(source)),
      m_demodulators{new MagicDemodulator(50000, 1250, QStringLiteral("SDR 1250 BPS"), this),
                     new MagicDemodulator(50000, 2500, QStringLiteral("SDR 2500 BPS"), this),
                     new MagicDemodulator(50000, 5000, QStringLiteral("SDR 5000 BPS"), this),
                     new MagicDemodulator(50000, 12500, QStringLiteral("SDR 12500 BPS"), this)} {
    for (MagicDemodulator* demodulator : m_demodulators) {
        connect(demodulator, &MagicDemodulator::dataReady, this, &SDRWorker::dataReady);
        connect(demodulator, &MagicDemodulator::dataReady, this, &SDRWorker::noteSyncCandidate);
    }
    m_avg40.init(40);
    m_avgDec20.init(20);
}

SDRWorker::~SDRWorker() {
    terminate();
}

void SDRWorker::start(int device_index, long samplesPerSecond, double ppm, int gain) {
    // Whoever asks for a start allows the run first (SDRThread::startReading);
    // a stop that came meanwhile, even while the source was being opened and
    // programmed, wins over it.
    if (!allowedToRun() || !openSource(device_index)) {
        setAllowedToRun(false);
        return;
    }
    programSource(static_cast<std::uint32_t>(samplesPerSecond), ppm, gain);
    if (!prepareChain()) {
        m_source->close();
        return;
    }
    readUntilStopped();
}

bool SDRWorker::openSource(int deviceIndex) {
    if (deviceIndex < 0) {
        if (m_source->deviceCount() < 1) {
            emit cannotConnectToSDR();
            qWarning() << "Cannot connect to SDR";
            return false;
        }
        deviceIndex = 0;
    }
    if (m_source->open(deviceIndex) < 0) {
        emit cannotConnectToSDR();
        return false;
    }
    return true;
}

void SDRWorker::programSource(std::uint32_t samplesPerSecond, double ppm, int gain) {
    // The dongle stays on the base frequency: offset and Doppler are the mixer's.
    const auto centreHz = static_cast<std::uint32_t>(m_baseFrequency);
    if (m_source->setCenterFrequency(centreHz) < 0) {
        std::fprintf(stderr, "WARNING: Failed to set center freq.\n");
    } else {
        std::fprintf(stderr, "Tuned to %u Hz.\n", centreHz);
    }
    if (m_source->setSampleRate(samplesPerSecond) < 0) {
        std::fprintf(stderr, "WARNING: Failed to set sample rate.\n");
    } else {
        std::fprintf(stderr, "Sampling at %u S/s.\n", samplesPerSecond);
    }
    programGain(gain);
    programFrequencyCorrection(ppm);
    if (m_source->resetBuffer() < 0) {
        std::fprintf(stderr, "WARNING: Failed to reset buffers.\n");
    }
}

void SDRWorker::programGain(int gain) {
    if (gain == 0) {
        if (m_source->setTunerGainMode(false) < 0) {
            std::fprintf(stderr, "WARNING: Failed to set tuner gain.\n");
        } else {
            std::fprintf(stderr, "Tuner gain set to automatic.\n");
        }
        return;
    }
    if (m_source->setTunerGainMode(true) < 0) {
        std::fprintf(stderr, "WARNING: Failed to enable manual gain.\n");
    }
    const int gainTenthsDb = m_source->nearestTunerGain(gain * 10);
    if (m_source->setTunerGain(gainTenthsDb) < 0) {
        std::fprintf(stderr, "WARNING: Failed to set tuner gain.\n");
    } else {
        std::fprintf(stderr, "Tuner gain set to %0.2f dB.\n", gainTenthsDb / 10.0);
    }
}

void SDRWorker::programFrequencyCorrection(double ppm) {
    // The tuner takes whole ppm. A crystal that runs r ppm fast puts the
    // local oscillator r x f / 10^6 Hz high, so the signal lands that much
    // lower: the mixer follows it by the part the tuner could not take.
    const long wholePpm = std::lround(ppm);
    const double residualPpm = ppm - static_cast<double>(wholePpm);
    m_residualCorrectionHz =
        -static_cast<int>(std::lround(residualPpm * static_cast<double>(m_baseFrequency) / 1e6));
    if (wholePpm != 0) {
        if (m_source->setFrequencyCorrection(static_cast<int>(wholePpm)) < 0) {
            std::fprintf(stderr, "WARNING: Failed to set ppm error.\n");
        } else {
            std::fprintf(stderr, "Tuner error set to %f ppm.\n", static_cast<double>(wholePpm));
        }
    }
    if (residualPpm != 0.0) {
        std::fprintf(stderr, "Remaining %f ppm corrected in the mixer by %d Hz.\n", residualPpm,
                     m_residualCorrectionHz);
    }
}

bool SDRWorker::prepareChain() {
    QMutexLocker locker(&m_shared->mutex);
    if (!m_shared->allowedToRun) {
        return false;
    }
    m_appliedCorrection = m_shared->frequencyCorrection;
    m_chain.init();
    m_avg40.init(40);
    m_avgDec20.init(20);
    m_chain.setMixerFrequency(mixerFrequencyHz());
    for (MagicDemodulator* demodulator : m_demodulators) {
        demodulator->reset();
    }
    return true;
}

int SDRWorker::mixerFrequencyHz() const {
    return static_cast<int>(m_appliedCorrection + m_baseOffset + m_residualCorrectionHz);
}

void SDRWorker::readUntilStopped() {
    const int result = m_source->readAsync(
        [this](const std::uint8_t* iq, std::uint32_t lengthBytes) { processBuffer(iq, lengthBytes); },
        bufferBytes);
    if (result >= 0) {
        m_source->close();
        return;
    }
    qWarning() << "Error during SDR reading!";
    // The device is usually gone by now; closing still frees what the
    // library holds for it.
    m_source->close();
    emit SDRHasBeenDisconnected();
    setAllowedToRun(false);
}

void SDRWorker::processBuffer(const std::uint8_t* iq, std::uint32_t lengthBytes) {
    {
        QMutexLocker locker(&m_shared->mutex);
        if (!m_shared->allowedToRun) {
            m_source->cancelAsync();
            return;
        }
        if (m_shared->frequencyCorrection != m_appliedCorrection) {
            m_appliedCorrection = m_shared->frequencyCorrection;
            m_chain.setMixerFrequency(mixerFrequencyHz());
        }
    }
    const int sampleCount = static_cast<int>(lengthBytes / 2);
    for (int first = 0; first < sampleCount; first += IqChain::maxChunkSamples) {
        if (m_requestsPending.load(std::memory_order_acquire)) {
            applyPendingRequests();
        }
        const int chunk = std::min(IqChain::maxChunkSamples, sampleCount - first);
        const int decimated = m_chain.process(chunk, iq + 2 * first);
        demodulate(decimated, m_chain.decimated());
        if (m_syncCandidateDelivered) {
            m_syncCandidateDelivered = false;
            awaitDecoderVerdict();
        }
    }
}

void SDRWorker::noteSyncCandidate(const QDateTime&, const QString&, const QString& packetUpperHexString) {
    if (m_awaitSyncVerdict && packetUpperHexString.size() == 2 * MagicDemodulator::frameLengths[0]) {
        m_syncCandidateDelivered = true;
    }
}

void SDRWorker::awaitDecoderVerdict() {
    // A buffer holds half a second of signal and is demodulated in about a
    // millisecond, so the frame that follows a sync packet is usually in the
    // same buffer. The decoder's reset for a valid sync packet must land in
    // the gap before that frame, not in its middle: demodulation pauses
    // until the reset arrives, or for a bounded time when the candidate was
    // no sync packet. The source keeps buffering meanwhile.
    QMutexLocker locker(&m_shared->mutex);
    QDeadlineTimer deadline(syncVerdictWaitMs);
    while (!m_shared->resetRequested && !m_shared->satelliteRequested) {
        if (!m_shared->requestArrived.wait(&m_shared->mutex, deadline)) {
            return;
        }
    }
}

void SDRWorker::demodulate(int count, const std::complex<float>* samples) {
    for (MagicDemodulator* demodulator : m_demodulators) {
        demodulator->process(count, samples);
    }
    m_avg40.process(count, samples, m_spectrogramFiltered.data());
    const int spectrogramCount =
        m_avgDec20.process(count, m_spectrogramFiltered.data(), m_spectrogram.data());
    for (int i = 0; i < spectrogramCount; ++i) {
        emit complexSampleReady(m_spectrogram[i]);
    }
}

void SDRWorker::requestReset() {
    QMutexLocker locker(&m_shared->mutex);
    m_shared->resetRequested = true;
    m_requestsPending.store(true, std::memory_order_release);
    m_shared->requestArrived.wakeAll();
}

void SDRWorker::requestSatellite(SatelliteChanger::Satellites satellite) {
    QMutexLocker locker(&m_shared->mutex);
    m_shared->satelliteRequested = true;
    m_shared->requestedSatellite = satellite;
    m_requestsPending.store(true, std::memory_order_release);
    m_shared->requestArrived.wakeAll();
}

void SDRWorker::applyPendingRequests() {
    QMutexLocker locker(&m_shared->mutex);
    // A satellite change resets the demodulators too, so a reset that came
    // with it needs no second pass.
    for (MagicDemodulator* demodulator : m_demodulators) {
        if (m_shared->satelliteRequested) {
            demodulator->newSatelliteSlot(m_shared->requestedSatellite);
        } else if (m_shared->resetRequested) {
            demodulator->reset();
        }
    }
    m_shared->satelliteRequested = false;
    m_shared->resetRequested = false;
    m_requestsPending.store(false, std::memory_order_relaxed);
}

void SDRWorker::stop() {
    {
        QMutexLocker locker(&m_shared->mutex);
        if (m_shared->allowedToRun) {
            qWarning() << "SDR stop was called while the device is still allowed to run";
            return;
        }
    }
    terminate();
}

void SDRWorker::terminate() {
    if (m_source && m_source->isOpen()) {
        m_source->cancelAsync();
        m_source->close();
    }
}

void SDRWorker::newBaseFrequencies(ulong baseFrequency, long baseOffset) {
    m_baseFrequency = baseFrequency;
    m_baseOffset = baseOffset;
}

bool SDRWorker::allowedToRun() const {
    QMutexLocker locker(&m_shared->mutex);
    return m_shared->allowedToRun;
}

void SDRWorker::setAllowedToRun(bool allowed) {
    QMutexLocker locker(&m_shared->mutex);
    m_shared->allowedToRun = allowed;
}
