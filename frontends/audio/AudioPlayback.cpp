#include "frontends/audio/AudioPlayback.h"

#include "decoding/PacketDecoder.h"
#include "frontends/audio/AudioFileReader.h"

namespace {

// A tenth of a second per delivery, as a sound card hands over its audio.
constexpr int deliverySamples = AudioInDemodulator::inputRateHz / 10;
// Silence after the recording: more than a symbol, so that a frame ending
// with the recording is complete before its second is demodulated.
constexpr int tailSamples = deliverySamples;

} // namespace

AudioPlayback::AudioPlayback(PacketDecoder& decoder, const AudioPlaybackSettings& settings)
    : m_recordingPath(settings.recordingPath) {
    QObject::connect(&m_demodulator, &AudioInDemodulator::dataReady, &decoder,
                     &PacketDecoder::decodablePacketReceived, Qt::DirectConnection);
    QObject::connect(&m_demodulator, &AudioInDemodulator::dataReady, &m_demodulator,
                     [this] { ++m_framesDelivered; });
    QObject::connect(&decoder, &PacketDecoder::resetDemodulators, &m_demodulator,
                     &AudioInDemodulator::resetDemodulatorSlot, Qt::DirectConnection);
    QObject::connect(&decoder, &PacketDecoder::newSatelliteEcho, &m_demodulator,
                     &AudioInDemodulator::newSatellite, Qt::DirectConnection);
    // The demodulator serves the satellite's frame lengths from the first sample on.
    decoder.changeSatellite(settings.satellite);
}

bool AudioPlayback::playRecording() {
    AudioFileReader reader(m_recordingPath);
    m_error = reader.error();
    if (!m_error.empty()) {
        return false;
    }
    long delivered = 0;
    for (AudioBlock block = reader.read(deliverySamples); !block.isEmpty();
         block = reader.read(deliverySamples)) {
        delivered += block.size();
        m_demodulator.demodulateSlot(block);
    }
    // The demodulator works on whole seconds: the last one is completed with silence.
    const long padded = (delivered + tailSamples + AudioInDemodulator::inputRateHz - 1) /
                        AudioInDemodulator::inputRateHz * AudioInDemodulator::inputRateHz;
    m_demodulator.demodulateSlot(AudioBlock(static_cast<int>(padded - delivered), 0));
    return true;
}
