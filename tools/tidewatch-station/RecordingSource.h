#pragma once

#include "frontends/sources/IqFileSource.h"

#include <atomic>
#include <functional>

// A recording as the SDR front-end's source that also tells when its end is
// reached: the front-end takes the end for a stop, the station ends its run.
class RecordingSource : public SampleSource {
public:
    explicit RecordingSource(const IqFileSourceSettings& settings) : m_file(settings) {}

    // Called in the SDR thread once the recording has been read to its end.
    // Set before reading starts.
    void setEndHandler(std::function<void()> handler) { m_ended = std::move(handler); }

    int deviceCount() const override { return m_file.deviceCount(); }
    std::string deviceName(int index) const override { return m_file.deviceName(index); }
    int open(int index) override;
    bool isOpen() const override { return m_file.isOpen(); }
    int setCenterFrequency(std::uint32_t frequencyHz) override {
        return m_file.setCenterFrequency(frequencyHz);
    }
    int setSampleRate(std::uint32_t samplesPerSecond) override {
        return m_file.setSampleRate(samplesPerSecond);
    }
    int setTunerGainMode(bool manual) override { return m_file.setTunerGainMode(manual); }
    int setTunerGain(int gainTenthsDb) override { return m_file.setTunerGain(gainTenthsDb); }
    int setFrequencyCorrection(int ppm) override { return m_file.setFrequencyCorrection(ppm); }
    int resetBuffer() override { return m_file.resetBuffer(); }
    int readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) override;
    void cancelAsync() override;
    void close() override { m_file.close(); }

private:
    IqFileSource m_file;
    std::function<void()> m_ended;
    std::atomic<bool> m_cancelled{false};
};
