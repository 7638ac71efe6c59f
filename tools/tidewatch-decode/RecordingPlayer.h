#pragma once

#include "DecodeOptions.h"
#include "RecordingDoppler.h"

#include "frontends/SdrPlayback.h"
#include "frontends/sources/ResamplingIqReader.h"

#include <QString>

#include <memory>
#include <vector>

class PacketDecoder;
class ToolCommandLine;

// Plays an I/Q recording in any format and at any rate through the SDR
// chain into the decoder, finding the signal's offset first when asked, with
// a progress line on a terminal.
class RecordingPlayer {
public:
    // downlinkHz: the satellite's downlink frequency, at the recording's centre.
    RecordingPlayer(const DecodeOptions& options, const ToolCommandLine& commandLine, double downlinkHz);

    // Reads the recording to its end. False when it cannot be read; the
    // reason is written.
    bool play(PacketDecoder& decoder);

    int framesDelivered() const { return m_playback ? m_playback->framesDelivered() : 0; }
    // The frame being decoded, as delivered.
    QString currentFrameHex() const { return m_playback ? m_playback->lastFrameHex() : QString(); }

private:
    ResamplingIqReaderSettings readerSettings() const;
    bool open(ResamplingIqReader& reader) const;
    // The offset found in the whole recording, or in its first window when
    // it comes from standard input; that window is kept in m_window to be
    // played first.
    bool findOffset(int& offsetHz);
    // Plays a piece and, once a tick of recording time has passed, follows the Doppler shift.
    void playPiece(const std::uint8_t* iq, std::size_t lengthBytes);

    const DecodeOptions& m_options;
    const ToolCommandLine& m_commandLine;
    double m_downlinkHz;
    int m_offsetHz = 0;
    std::unique_ptr<RecordingDoppler> m_doppler;
    long long m_samplesPlayed = 0;
    long long m_nextTickSample = 0;
    std::unique_ptr<ResamplingIqReader> m_reader;
    std::vector<std::uint8_t> m_window;
    std::unique_ptr<SdrPlayback> m_playback;
};
