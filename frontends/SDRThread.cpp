/*
 * Turns calls from the interface into work for an SDRWorker that lives in the thread this object
 * runs. Start, stop and base frequencies travel as queued signals, which the worker handles only
 * while it is outside its blocking read. Run permission and frequency correction therefore go
 * through m_shared under its mutex, where the worker looks at every buffer. Doppler and user
 * offset meet in recompute(), which publishes their sum.
 */
#include "frontends/SDRThread.h"

#include "frontends/IqChain.h"
#include "frontends/sources/RtlSdrSource.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

SDRThread::SDRThread(std::unique_ptr<SampleSource> source, QObject* parent) : QThread(parent) {
    if (!source) {
        source = std::make_unique<RtlSdrSource>();
    }
    // Taken before the move below empties the pointer; it stays valid until the worker is deleted.
    m_source = source.get();
    m_worker = new SDRWorker(&m_shared, std::move(source));
    // The worker has no parent because Qt refuses to move an object that has one, so the
    // destructor deletes it.
    m_worker->moveToThread(this);

    connect(m_worker, &SDRWorker::dataReady, this, &SDRThread::decodablePacketReceivedSignal);
    connect(this, &SDRThread::startSignal, m_worker, &SDRWorker::start);
    connect(this, &SDRThread::stopSignal, m_worker, &SDRWorker::stop);
    connect(this, &SDRThread::newBaseFrequencies, m_worker, &SDRWorker::newBaseFrequencies);
    connect(m_worker, &SDRWorker::cannotConnectToSDR, this, &SDRThread::cannotConnectToSDRSlot);
    connect(m_worker, &SDRWorker::SDRHasBeenDisconnected, this, &SDRThread::SDRHasBeenDisconnectedSlot);
    connect(m_worker, &SDRWorker::complexSampleReady, this, &SDRThread::complexSampleReady);

    QTimer::singleShot(150, this, &SDRThread::refreshSdrDevices);
}

SDRThread::~SDRThread() {
    {
        // Permission goes first: quit() takes effect only once the read has returned, and the
        // cleared flag makes the next buffer cancel it. Deleting the worker before wait() returns
        // could pull it from under a running read.
        QMutexLocker locker(&m_shared.mutex);
        m_shared.allowedToRun = false;
    }
    quit();
    wait();
    delete m_worker;
}

void SDRThread::refreshSdrDevices() {
    qInfo() << "Updating SDR devices";
    const int count = m_source->deviceCount();
    qInfo() << count << "SDR devices found";
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << QString::fromStdString(m_source->deviceName(i));
    }
    m_sdrDevices.setStringList(names);
    emit sdrDevicesChanged();
}

void SDRThread::startReading(int device_index, double ppm, int gain, bool automaticDF) {
    // A negative index passes, and the worker then opens device 0.
    if (device_index >= m_sdrDevices.rowCount()) {
        emit invalidSdrDeviceIndex();
        return;
    }
    m_automaticDF = automaticDF;
    {
        QMutexLocker locker(&m_shared.mutex);
        m_shared.allowedToRun = true;
    }
    emit startSignal(device_index, IqChain::inputRateHz, ppm, gain);
    // Set before the worker has opened anything; its failure signals clear it again.
    m_reading = true;
}

void SDRThread::stopReading() {
    {
        QMutexLocker locker(&m_shared.mutex);
        // Must precede stopSignal, since the worker's stop() refuses while the run is still
        // allowed.
        m_shared.allowedToRun = false;
    }
    m_reading = false;
    emit stopSignal();
}

void SDRThread::setOffset(long offset) {
    if (offset != m_userOffset) {
        m_userOffset = static_cast<int>(offset);
        recompute();
    }
}

void SDRThread::setDopplerFrequency(int newDF) {
    if (newDF != m_dopplerFrequency) {
        m_dopplerFrequency = newDF;
        recompute();
    }
}

void SDRThread::recompute() {
    const int total = m_dopplerFrequency + m_userOffset;
    if (total == m_totalCorrection) {
        return;
    }
    m_totalCorrection = total;
    {
        QMutexLocker locker(&m_shared.mutex);
        // Without m_baseOffset, which the worker adds itself and would otherwise count twice.
        m_shared.frequencyCorrection = total;
    }
    emit currentFrequencyChanged();
}

long SDRThread::currentFrequency() const {
    return m_totalCorrection + m_baseOffset + static_cast<long>(m_baseFrequency);
}

void SDRThread::trackingDataSlot(double, double, double, double, double doppler100, QString, QString) {
    if (!m_automaticDF) {
        return;
    }
    // The tracker gives the Doppler shift at 100 MHz; it scales with the
    // frequency being received.
    const double tunedHz = static_cast<double>(m_baseFrequency) + static_cast<double>(m_baseOffset);
    // For example, 1000 Hz at 100 MHz becomes 4373 Hz at 437345000 Hz, the fraction being cut off.
    setDopplerFrequency(static_cast<int>(doppler100 * tunedHz / 100000000.0));
}

void SDRThread::newBaseFrequenciesSlot(ulong baseFrequency, long baseOffset) {
    m_baseFrequency = baseFrequency;
    m_baseOffset = baseOffset;
    // During a read this stays queued until the read ends.
    emit newBaseFrequencies(baseFrequency, baseOffset);
    emit currentFrequencyChanged();
}

void SDRThread::newDataRateSlot(uint newDataRateBPS) {
    m_dataRate = static_cast<int>(newDataRateBPS);
}

void SDRThread::newPacketLengthSlot(uint newPacketLengthBytes) {
    m_packetLength = static_cast<int>(newPacketLengthBytes);
}

void SDRThread::cannotConnectToSDRSlot() {
    m_reading = false;
    emit cannotConnectToSDRSignal();
}

void SDRThread::SDRHasBeenDisconnectedSlot() {
    m_reading = false;
    emit sdrDisconnected();
}
