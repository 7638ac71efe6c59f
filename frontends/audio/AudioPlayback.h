#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/audio/AudioInDemodulator.h"

#include <string>

class PacketDecoder;

struct AudioPlaybackSettings {
    SatelliteChanger::Satellites satellite = SatelliteChanger::Satellites::KELP1;
    // A mono recording of a receiver's audio, at any sample rate.
    std::string recordingPath;
};

// A recording of a receiver's audio output through the sound card's own
// demodulator into a packet decoder, all in the calling thread and as fast
// as the demodulator runs. The decoder, which must live in that thread, is
// called directly, so its reset after a sync packet takes effect before the
// demodulator goes on to the frame that follows; at the station it arrives
// after the second of audio being demodulated. Frames carry the time they
// were demodulated, as from a sound card.
class AudioPlayback {
public:
    AudioPlayback(PacketDecoder& decoder, const AudioPlaybackSettings& settings);
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    // Demodulates the whole recording and returns when every frame in it
    // has been decoded. False, with error() saying why, when it cannot be read.
    bool playRecording();

    const std::string& error() const { return m_error; }
    // Candidate frames the demodulator delivered to the decoder.
    int framesDelivered() const { return m_framesDelivered; }

private:
    AudioInDemodulator m_demodulator;
    std::string m_recordingPath;
    std::string m_error;
    int m_framesDelivered = 0;
};
