/*
 * Forwards each sample-source call to librtlsdr through one device handle and passes the library's
 * result codes back unchanged. A successful open fills the handle, the setters and the read work
 * on it, and closing releases it. During streaming the library calls a static function, whose
 * context pointer leads back to the object and from there to the caller's handler.
 */
#include "frontends/sources/RtlSdrSource.h"

#include <rtl-sdr.h>

#include <algorithm>
#include <cstdlib>

RtlSdrSource::~RtlSdrSource() {
    close();
}

int RtlSdrSource::deviceCount() const {
    return static_cast<int>(rtlsdr_get_device_count());
}

std::string RtlSdrSource::deviceName(int index) const {
    const char* name = rtlsdr_get_device_name(static_cast<std::uint32_t>(index));
    // Building a std::string from a null pointer is undefined, so a missing name becomes an empty
    // string.
    return name ? std::string(name) : std::string();
}

int RtlSdrSource::open(int index) {
    const int result = rtlsdr_open(&m_device, static_cast<std::uint32_t>(index));
    if (result < 0) {
        // After a failed open the handle must be null, as isOpen, cancelAsync and close decide by
        // it.
        m_device = nullptr;
    }
    return result;
}

int RtlSdrSource::setCenterFrequency(std::uint32_t frequencyHz) {
    return rtlsdr_set_center_freq(m_device, frequencyHz);
}

int RtlSdrSource::setSampleRate(std::uint32_t samplesPerSecond) {
    return rtlsdr_set_sample_rate(m_device, samplesPerSecond);
}

int RtlSdrSource::setTunerGainMode(bool manual) {
    return rtlsdr_set_tuner_gain_mode(m_device, manual ? 1 : 0);
}

int RtlSdrSource::nearestTunerGain(int requestedTenthsDb) {
    // With a null array the library only returns the number of gains. A negative error code is
    // clamped to an empty list, so the result is then 0.
    const int count = rtlsdr_get_tuner_gains(m_device, nullptr);
    std::vector<int> gains(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) {
        rtlsdr_get_tuner_gains(m_device, gains.data());
    }
    return nearestOf(gains, requestedTenthsDb);
}

int RtlSdrSource::nearestOf(const std::vector<int>& gainsTenthsDb, int requestedTenthsDb) {
    if (gainsTenthsDb.empty()) {
        return 0;
    }
    int nearest = gainsTenthsDb.front();
    for (const int gain : gainsTenthsDb) {
        // For gains 9, 14 and 19 and a request of 16 the distances are 7, 2 and 3, so 14 stays.
        if (std::abs(gain - requestedTenthsDb) < std::abs(nearest - requestedTenthsDb)) {
            nearest = gain;
        }
    }
    return nearest;
}

int RtlSdrSource::setTunerGain(int gainTenthsDb) {
    return rtlsdr_set_tuner_gain(m_device, gainTenthsDb);
}

int RtlSdrSource::setFrequencyCorrection(int ppm) {
    return rtlsdr_set_freq_correction(m_device, ppm);
}

int RtlSdrSource::resetBuffer() {
    return rtlsdr_reset_buffer(m_device);
}

int RtlSdrSource::readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) {
    // Only the handler's address is kept, which is enough because the library call below blocks
    // until streaming ends. The 0 asks the library for its default number of buffers.
    m_handler = &handler;
    const int result = rtlsdr_read_async(m_device, &RtlSdrSource::bufferReady, this, 0, bufferBytes);
    m_handler = nullptr;
    return result;
}

void RtlSdrSource::cancelAsync() {
    if (m_device) {
        rtlsdr_cancel_async(m_device);
    }
}

void RtlSdrSource::close() {
    if (m_device) {
        rtlsdr_close(m_device);
        // Makes a second close, such as the destructor's after an explicit one, do nothing.
        m_device = nullptr;
    }
}

void RtlSdrSource::bufferReady(unsigned char* buffer, std::uint32_t length, void* context) {
    auto* source = static_cast<RtlSdrSource*>(context);
    (*source->m_handler)(buffer, length);
}
