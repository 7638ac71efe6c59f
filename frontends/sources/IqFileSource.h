#pragma once

#include "frontends/sources/SampleSource.h"

#include <atomic>
#include <cstdio>
#include <string>

struct IqFileSourceSettings {
    std::string path;
    // Deliver buffers at the recording's own rate instead of as fast as possible.
    bool paced = false;
};

// A recording of 8-bit unsigned interleaved I/Q, as a dongle delivers it
// (the format of the rtl-sdr tools' recorder). The recording is taken to be
// at the rate the front-end asks for; its end ends the read like a stop.
class IqFileSource : public SampleSource {
public:
    explicit IqFileSource(const IqFileSourceSettings& settings);
    ~IqFileSource() override;
    IqFileSource(const IqFileSource&) = delete;
    IqFileSource& operator=(const IqFileSource&) = delete;

    int deviceCount() const override { return 1; }
    std::string deviceName(int index) const override;

    int open(int index) override;
    bool isOpen() const override { return m_file != nullptr; }
    int setCenterFrequency(std::uint32_t) override { return 0; }
    int setSampleRate(std::uint32_t samplesPerSecond) override;
    int setTunerGainMode(bool) override { return 0; }
    int setTunerGain(int) override { return 0; }
    int setFrequencyCorrection(int) override { return 0; }
    int resetBuffer() override { return 0; }
    int readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) override;
    void cancelAsync() override { m_cancelled = true; }
    void close() override;

private:
    IqFileSourceSettings m_settings;
    std::FILE* m_file = nullptr;
    std::uint32_t m_samplesPerSecond = 250000;
    std::atomic<bool> m_cancelled{false};
};
