#pragma once

#include "app/ComplexSampleMetaType.h"
#include "app/SatelliteChanger.h"
#include "frontends/SDRWorker.h"
#include "frontends/SdrSharedState.h"

#include <QDateTime>
#include <QStringListModel>
#include <QThread>

#include <complex>
#include <memory>

class SampleSource;

// The SDR front-end as the interface sees it. Lives in the GUI thread, keeps
// the device list and the frequency bookkeeping (base frequency and offset,
// Doppler, user offset) and relays the worker's results; its worker runs in
// this thread, inside the source's blocking read while receiving.
class SDRThread : public QThread {
    Q_OBJECT
    Q_PROPERTY(long currentFrequency READ currentFrequency NOTIFY currentFrequencyChanged)
    Q_PROPERTY(QStringListModel* sdrDevices READ sdrDevicesModel CONSTANT)

public:
    // A dongle through librtlsdr unless another source is given.
    explicit SDRThread(std::unique_ptr<SampleSource> source = nullptr, QObject* parent = nullptr);
    // Connected to the packet decoder and the tracking controller by the
    // names of their signals and slots.
    template <typename Decoder, typename Tracker>
    SDRThread(Decoder* decoder, Tracker* tracker, std::unique_ptr<SampleSource> source = nullptr,
              QObject* parent = nullptr);
    ~SDRThread() override;

    Q_INVOKABLE void startReading(int device_index, double ppm, int gain, bool automaticDF);
    Q_INVOKABLE void stopReading();
    Q_INVOKABLE void setOffset(long offset);
    Q_INVOKABLE void setDopplerFrequency(int newDF);
    Q_INVOKABLE void refreshSdrDevices();

    long currentFrequency() const;
    QStringListModel* sdrDevicesModel() { return &m_sdrDevices; }
    bool isReading() const { return m_reading; }
    int dopplerFrequency() const { return m_dopplerFrequency; }
    // The decoder's last announcements; reception does not depend on them.
    int dataRate() const { return m_dataRate; }
    int packetLength() const { return m_packetLength; }

    template <typename Decoder> void connectDecoder(Decoder* decoder);
    template <typename Tracker> void connectTracker(Tracker* tracker);

public slots:
    void trackingDataSlot(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                          double doppler100, QString nextAOSQS, QString nextLOSQS);
    void newBaseFrequenciesSlot(ulong baseFrequency, long baseOffset);
    void newDataRateSlot(uint newDataRateBPS);
    void newPacketLengthSlot(uint newPacketLengthBytes);
    void cannotConnectToSDRSlot();
    void SDRHasBeenDisconnectedSlot();

signals:
    void startSignal(int device_index, uint samplesPerSecond, double ppm, int gain);
    void stopSignal();
    void newBaseFrequencies(ulong baseFrequency, long baseOffset);
    void cannotConnectToSDRSignal();
    void sdrDisconnected();
    void sdrDevicesChanged();
    void invalidSdrDeviceIndex();
    void currentFrequencyChanged();
    void decodablePacketReceivedSignal(QDateTime timestamp, QString source, QString packetUpperHexString);
    void complexSampleReady(std::complex<float> sample);

private:
    void recompute();

    QStringListModel m_sdrDevices;
    SdrSharedState m_shared;
    // Device listing only; the worker owns the source.
    const SampleSource* m_source;
    SDRWorker* m_worker;
    int m_dopplerFrequency = 0;
    int m_dataRate = 1250;
    int m_packetLength = 70;
    bool m_reading = false;
    bool m_automaticDF = false;
    unsigned long m_baseFrequency = 437345000;
    long m_baseOffset = 0;
    int m_userOffset = 0;
    int m_totalCorrection = 0;
};

template <typename Decoder, typename Tracker>
SDRThread::SDRThread(Decoder* decoder, Tracker* tracker, std::unique_ptr<SampleSource> source,
                     QObject* parent)
    : SDRThread(std::move(source), parent) {
    connectDecoder(decoder);
    connectTracker(tracker);
}

template <typename Decoder> void SDRThread::connectDecoder(Decoder* decoder) {
    connect(this, &SDRThread::decodablePacketReceivedSignal, decoder, &Decoder::decodablePacketReceived);
    connect(decoder, &Decoder::newDataRate, this, &SDRThread::newDataRateSlot);
    connect(decoder, &Decoder::newPacketLength, this, &SDRThread::newPacketLengthSlot);
    // The worker's thread serves no events while it reads: these requests are
    // latched in the decoder's thread and picked up between samples.
    connect(decoder, &Decoder::resetDemodulators, m_worker, &SDRWorker::requestReset, Qt::DirectConnection);
    connect(decoder, &Decoder::newSatelliteEcho, m_worker, &SDRWorker::requestSatellite,
            Qt::DirectConnection);
}

template <typename Tracker> void SDRThread::connectTracker(Tracker* tracker) {
    connect(tracker, &Tracker::trackingDataSignal, this, &SDRThread::trackingDataSlot);
}
