#pragma once

#include "frontends/audio/AudioBlock.h"
#include "frontends/audio/AudioResampler.h"

#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

// Reads a mono recording of a receiver's audio (WAV or any other form
// libsndfile knows, at any sample rate) as the sound card delivers audio:
// signed 16-bit samples at 44100 samples/s. A 16-bit recording made at
// 44100 Hz comes through sample for sample; any other rate is resampled.
class AudioFileReader {
public:
    static constexpr int outputRateHz = 44100;
    // The rates a sound card records at; a header naming another rate is
    // damaged, and resampling from it would need outputs without bound.
    static constexpr int minFileRateHz = 8000;
    static constexpr int maxFileRateHz = 192000;

    explicit AudioFileReader(const std::string& path);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    // Empty when the recording is open, mono and at a sound card's rate;
    // otherwise why it cannot be read.
    const std::string& error() const { return m_error; }
    int fileRateHz() const { return m_info.samplerate; }

    // The next samples at 44100 samples/s, at most about maxInputSamples of
    // the recording's worth; empty once everything has been read.
    AudioBlock read(int maxInputSamples);

private:
    SF_INFO m_info{};
    SNDFILE* m_file = nullptr;
    std::string m_error;
    std::unique_ptr<AudioResampler> m_resampler;
    std::vector<float> m_input;
    std::vector<float> m_output;
    bool m_flushed = false;
};
