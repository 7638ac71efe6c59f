#include "frontends/audio/AudioFileReader.h"

#include "frontends/simulation/AudioQuantizer.h"

#include <algorithm>

namespace {

std::int16_t toSample(float value) {
    return toAudioSample(value * 32768.0f);
}

} // namespace

AudioFileReader::AudioFileReader(const std::string& path) {
    m_file = sf_open(path.c_str(), SFM_READ, &m_info);
    if (m_file == nullptr) {
        m_error = sf_strerror(nullptr);
    } else if (m_info.channels != 1) {
        m_error = "the recording has " + std::to_string(m_info.channels) + " channels, not one";
    } else if (m_info.samplerate < minFileRateHz || m_info.samplerate > maxFileRateHz) {
        m_error = "the recording has " + std::to_string(m_info.samplerate) + " samples/s; rates from " +
                  std::to_string(minFileRateHz) + " to " + std::to_string(maxFileRateHz) + " can be read";
    } else if (m_info.samplerate != outputRateHz) {
        m_resampler = std::make_unique<AudioResampler>(m_info.samplerate, outputRateHz);
    }
}

AudioFileReader::~AudioFileReader() {
    if (m_file != nullptr) {
        sf_close(m_file);
    }
}

AudioBlock AudioFileReader::read(int maxInputSamples) {
    if (!m_error.empty()) {
        return {};
    }
    m_input.resize(static_cast<std::size_t>(maxInputSamples));
    AudioBlock block;
    // A resampler may hold back the outputs of a few inputs: read on until
    // there is something to deliver or nothing is left.
    while (block.isEmpty()) {
        // libsndfile scales every sample format to -1..1; 16-bit samples
        // come back exactly from s / 32768.
        int count = static_cast<int>(sf_read_float(m_file, m_input.data(), maxInputSamples));
        if (!m_resampler) {
            block.resize(count);
            std::transform(m_input.begin(), m_input.begin() + count, block.begin(), toSample);
            return block;
        }
        if (count == 0) {
            if (m_flushed) {
                return block;
            }
            // The end of the recording: silence pushes its last samples out.
            m_flushed = true;
            count = std::min(m_resampler->flushInputs(), maxInputSamples);
            std::fill_n(m_input.begin(), count, 0.0f);
        }
        m_output.resize(static_cast<std::size_t>(m_resampler->maxOutput(count)));
        const int written = m_resampler->process(count, m_input.data(), m_output.data());
        block.resize(written);
        std::transform(m_output.begin(), m_output.begin() + written, block.begin(), toSample);
    }
    return block;
}
