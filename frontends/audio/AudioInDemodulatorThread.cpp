/*
 * Passes audio blocks and settings through queued signals to a demodulator that runs in this
 * thread's event loop. The slots here only emit, so their caller does not wait for a second to be
 * demodulated. Blocks are demodulated in the order they were sent.
 */
#include "frontends/audio/AudioInDemodulatorThread.h"

#include "decoding/PacketDecoder.h"
#include "frontends/audio/AudioInDemodulator.h"

AudioInDemodulatorThread::AudioInDemodulatorThread(PacketDecoder* decoder, QObject* parent)
    : QThread(parent), m_demodulator(new AudioInDemodulator) {
    // Works only because the demodulator was made without a parent: Qt does not move a child away
    // from its parent's thread.
    m_demodulator->moveToThread(this);
    connect(this, &AudioInDemodulatorThread::demodulateSignal, m_demodulator,
            &AudioInDemodulator::demodulateSlot, Qt::QueuedConnection);
    connect(this, &AudioInDemodulatorThread::changeSettingsSignal, m_demodulator,
            &AudioInDemodulator::changeSettingsSlot, Qt::QueuedConnection);

    connect(m_demodulator, &AudioInDemodulator::dataReady, decoder, &PacketDecoder::decodablePacketReceived);
    connect(decoder, &PacketDecoder::newPacketLength, this, &AudioInDemodulatorThread::changeSettings);
    connect(decoder, &PacketDecoder::resetDemodulators, m_demodulator,
            &AudioInDemodulator::resetDemodulatorSlot);
    connect(decoder, &PacketDecoder::newSatelliteEcho, m_demodulator, &AudioInDemodulator::newSatellite);
}

AudioInDemodulatorThread::~AudioInDemodulatorThread() {
    quit();
    // The event loop must have ended before the delete, or a slot could still be running on the
    // demodulator.
    wait();
    delete m_demodulator;
}

void AudioInDemodulatorThread::demodulate(const AudioBlock& samples) {
    emit demodulateSignal(samples);
}

void AudioInDemodulatorThread::changeSettings(uint new_packet_length) {
    emit changeSettingsSignal(static_cast<long>(new_packet_length));
}
