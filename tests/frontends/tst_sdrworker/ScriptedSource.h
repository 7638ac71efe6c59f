/*
 * Replays `buffers` from memory through the SampleSource interface and keeps the last value of
 * each setting in public fields, where a test can read it. A test fills `buffers`, and
 * `beforeBuffer` and `readResult` if it needs them, before it starts the read. The read runs to
 * its end inside the call, handing over one buffer after another.
 */
#pragma once

#include "frontends/sources/SampleSource.h"

#include <functional>
#include <vector>

// Stands in for a dongle: records how it is programmed and delivers the
// buffers it was given, running a step of the test before each one.
class ScriptedSource : public SampleSource {
public:
    int deviceCount() const override { return 1; }
    std::string deviceName(int) const override { return "scripted"; }
    int open(int) override {
        ++opens;
        isOpened = true;
        return 0;
    }
    bool isOpen() const override { return isOpened; }
    int setCenterFrequency(std::uint32_t hz) override {
        centerFrequencyHz = hz;
        return 0;
    }
    int setSampleRate(std::uint32_t rate) override {
        sampleRate = rate;
        return 0;
    }
    int setTunerGainMode(bool manual) override {
        manualGain = manual;
        return 0;
    }
    int setTunerGain(int tenthsDb) override {
        gainTenthsDb = tenthsDb;
        return 0;
    }
    int setFrequencyCorrection(int value) override {
        ppm = value;
        return 0;
    }
    int resetBuffer() override { return 0; }
    // The flag is checked only between buffers: a cancel from `beforeBuffer(1)` still delivers
    // buffer 1 and stops before buffer 2. A cancel made before the read starts is forgotten here.
    int readAsync(const BufferHandler& handler, std::uint32_t) override {
        cancelled = false;
        for (std::size_t i = 0; i < buffers.size() && !cancelled; ++i) {
            if (beforeBuffer) {
                beforeBuffer(i);
            }
            handler(buffers[i].data(), static_cast<std::uint32_t>(buffers[i].size()));
        }
        // A cancel during the last buffer still counts as cancelled and hides `readResult`.
        return cancelled ? 0 : readResult;
    }
    void cancelAsync() override { cancelled = true; }
    void close() override { isOpened = false; }

    std::vector<std::vector<std::uint8_t>> buffers;
    std::function<void(std::size_t)> beforeBuffer;
    int readResult = 0;

    int opens = 0;
    bool isOpened = false;
    bool cancelled = false;
    std::uint32_t centerFrequencyHz = 0;
    std::uint32_t sampleRate = 0;
    bool manualGain = false;
    int gainTenthsDb = 0;
    int ppm = 0;
};
