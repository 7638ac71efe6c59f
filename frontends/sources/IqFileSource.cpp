/*
 * Plays a recording from disk through the interface of a sample source. After open(), readAsync()
 * runs on the calling thread, reading a buffer, optionally waiting, and passing it to the handler
 * until the file ends, a read fails or a cancel is seen. The cancel flag is atomic, so another
 * thread or the handler itself can set it.
 */
#include "frontends/sources/IqFileSource.h"

#include <chrono>
#include <thread>
#include <vector>

IqFileSource::IqFileSource(const IqFileSourceSettings& settings) : m_settings(settings) {}

IqFileSource::~IqFileSource() {
    close();
}

std::string IqFileSource::deviceName(int) const {
    return "I/Q recording " + m_settings.path;
}

int IqFileSource::open(int index) {
    if (index != 0) {
        return -1;
    }
    m_file = std::fopen(m_settings.path.c_str(), "rb");
    return m_file ? 0 : -1;
}

int IqFileSource::setSampleRate(std::uint32_t samplesPerSecond) {
    if (samplesPerSecond == 0) {
        return -1;
    }
    m_samplesPerSecond = samplesPerSecond;
    return 0;
}

int IqFileSource::readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) {
    m_cancelled = false;
    // Whole I/Q pairs only: an odd last byte of the recording is dropped.
    std::vector<std::uint8_t> buffer(bufferBytes & ~1u);
    const auto started = std::chrono::steady_clock::now();
    double deliveredSeconds = 0.0;
    while (!m_cancelled) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), m_file);
        const auto length = static_cast<std::uint32_t>(read & ~std::size_t{1});
        if (length == 0) {
            // End of file and a failed read both leave nothing to deliver; only the error flag
            // tells them apart.
            return std::ferror(m_file) ? -1 : 0;
        }
        if (m_settings.paced) {
            deliveredSeconds += length / 2.0 / m_samplesPerSecond;
            // Each wait is measured from the start, so handler time and late wake-ups do not add
            // up. At 250000 samples/s, 250000 bytes stand for 0.5 s.
            std::this_thread::sleep_until(started + std::chrono::duration<double>(deliveredSeconds));
        }
        handler(buffer.data(), length);
    }
    return 0;
}

void IqFileSource::close() {
    if (m_file) {
        std::fclose(m_file);
        // Makes a second close, such as the destructor's, do nothing.
        m_file = nullptr;
    }
}
