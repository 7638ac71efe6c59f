#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/SDRWorker.h"
#include "frontends/SdrSharedState.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>

class PacketDecoder;

struct SdrPlaybackSettings {
    // Where the wanted signal lies in the recording, Hz from its centre.
    int offsetHz = 0;
    SatelliteChanger::Satellites satellite = SatelliteChanger::Satellites::KELP1;
    // The recording playRecording() reads; bytes held in memory need none.
    std::string recordingPath;
    // When the bytes given to play() started: frames are stamped with it
    // plus their position in them instead of the time they were demodulated.
    QDateTime recordedAt;
};

// Recorded 8-bit I/Q at 250000 samples/s through the SDR front-end's own
// worker (mixer, both decimators, the four demodulators) into a packet
// decoder, all in the calling thread and as fast as the chain runs. The
// decoder, which must live in that thread, is called directly, so its reset
// after a sync packet is latched before the demodulators go on to the frame
// that follows and demodulation never pauses for its verdict. Frames carry
// the time they were demodulated, as from a dongle, or the time they were
// recorded when the recording's start is known.
class SdrPlayback {
public:
    SdrPlayback(PacketDecoder& decoder, const SdrPlaybackSettings& settings);
    SdrPlayback(const SdrPlayback&) = delete;
    SdrPlayback& operator=(const SdrPlayback&) = delete;

    // Runs the front-end's start sequence on the recording and returns when
    // its end is reached and every frame in it has been decoded. False when
    // the recording cannot be opened or a read fails.
    bool playRecording();
    // Plays bytes held in memory, in order with earlier calls.
    void play(const std::uint8_t* iq, std::uint32_t lengthBytes);
    // Moves the signal expected at this offset from the recording's centre
    // to the demodulators from the next buffer on, as the station's Doppler
    // and user offset do.
    void setFrequencyCorrection(int offsetHz);

    // Candidate frames the demodulators delivered to the decoder.
    int framesDelivered() const { return m_framesDelivered; }
    // The last of them, as delivered.
    const QString& lastFrameHex() const { return m_lastFrameHex; }

private:
    SdrSharedState m_shared;
    SDRWorker m_worker;
    int m_framesDelivered = 0;
    QString m_lastFrameHex;
    QDateTime m_recordedAt;
    // Played before the current buffer, for the recording's time; a frame
    // is stamped with the start of the buffer that ends it.
    long long m_samplesPlayed = 0;
    bool m_failed = false;
};
