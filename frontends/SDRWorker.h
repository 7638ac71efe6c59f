#pragma once

#include "app/ComplexSampleMetaType.h"
#include "app/SatelliteChanger.h"
#include "frontends/Avg.h"
#include "frontends/AvgDec.h"
#include "frontends/IqChain.h"
#include "frontends/sources/SampleSource.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <complex>
#include <memory>

class MagicDemodulator;
struct SdrSharedState;

// Runs in the SDR thread: opens and programs the sample source, sits in its
// blocking read, mixes the wanted signal to 0 Hz, decimates it and feeds four
// demodulators (1250, 2500, 5000 and 12500 bit/s) side by side, so that no
// rate switching is needed.
class SDRWorker : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t bufferBytes = 262144;
    // How long demodulation waits for the decoder to judge a sync packet candidate.
    static constexpr int syncVerdictWaitMs = 100;

    SDRWorker(SdrSharedState* shared, std::unique_ptr<SampleSource> source, QObject* parent = nullptr);
    ~SDRWorker() override;

    // One buffer of 8-bit I/Q from the source, in the SDR thread.
    void processBuffer(const std::uint8_t* iq, std::uint32_t lengthBytes);

    // Whether demodulation pauses after a sync packet candidate until the
    // decoder's verdict (on by default). A decoder called directly in the SDR
    // thread has given it by the time the candidate's signal returns, so there
    // is nothing to wait for.
    void setAwaitSyncVerdict(bool await) { m_awaitSyncVerdict = await; }

    // The decoder's requests. Thread-safe: they are latched and applied by the
    // SDR thread between samples, also while it is inside the read.
    void requestReset();
    void requestSatellite(SatelliteChanger::Satellites satellite);

public slots:
    // Runs only while the shared block allows it: the caller sets
    // allowedToRun before asking for the start.
    void start(int device_index, long samplesPerSecond, double ppm, int gain);
    void stop();
    void terminate();
    void newBaseFrequencies(ulong baseFrequency, long baseOffset);

signals:
    void dataReady(QDateTime timestamp, QString source, QString packetUpperHexString);
    void complexSampleReady(std::complex<float> sample);
    void cannotConnectToSDR();
    void SDRHasBeenDisconnected();

private:
    bool openSource(int deviceIndex);
    void programSource(std::uint32_t samplesPerSecond, double ppm, int gain);
    void programGain(int gain);
    void programFrequencyCorrection(double ppm);
    // False, and nothing prepared, when a stop came while the source was
    // being opened and programmed.
    bool prepareChain();
    // The station's corrections plus the residual ppm, all moved to 0 Hz by the mixer.
    int mixerFrequencyHz() const;
    void readUntilStopped();
    void demodulate(int count, const std::complex<float>* samples);
    void applyPendingRequests();
    void noteSyncCandidate(const QDateTime&, const QString&, const QString& packetUpperHexString);
    void awaitDecoderVerdict();
    bool allowedToRun() const;
    void setAllowedToRun(bool allowed);

    SdrSharedState* m_shared;
    std::unique_ptr<SampleSource> m_source;
    int m_appliedCorrection = 0;
    unsigned long m_baseFrequency = 437345000;
    long m_baseOffset = 0;
    // The part of a fractional ppm correction that the tuner cannot take,
    // moved into the mixer: -(residual ppm) x centre frequency / 10^6 Hz.
    int m_residualCorrectionHz = 0;
    IqChain m_chain;
    // 50000 -> 2500 samples/s for the spectrogram.
    Avg m_avg40;
    AvgDec m_avgDec20;
    std::array<std::complex<float>, IqChain::maxDecimatedSamples> m_spectrogramFiltered;
    std::array<std::complex<float>, IqChain::maxDecimatedSamples / 20 + 1> m_spectrogram;
    std::array<MagicDemodulator*, 4> m_demodulators;
    // Set with the latched requests; spares the SDR thread the lock while
    // nothing waits for it.
    std::atomic<bool> m_requestsPending{false};
    bool m_awaitSyncVerdict = true;
    // A demodulator delivered a candidate of a sync packet's length.
    bool m_syncCandidateDelivered = false;
};
