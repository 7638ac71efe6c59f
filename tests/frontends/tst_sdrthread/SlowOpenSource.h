#pragma once

#include "frontends/sources/SampleSource.h"

#include <QSemaphore>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// What the test sees of the source, which the SDR worker owns and destroys.
struct SlowOpenProbe {
    QSemaphore openEntered;
    QSemaphore openReleased;
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<int> buffersDelivered{0};
};

// Stands in for a dongle or an rtl_tcp server that takes a while to open:
// open() blocks until the test releases it. Once open it streams silence
// like a dongle until it is cancelled, but gives up by itself after a second
// so that a lost stop shows as buffers delivered rather than as a hang.
class SlowOpenSource : public SampleSource {
public:
    static constexpr int maxBuffers = 200;

    explicit SlowOpenSource(SlowOpenProbe& probe) : m_probe(probe) {}

    int deviceCount() const override { return 1; }
    std::string deviceName(int) const override { return "slow to open"; }
    int open(int) override {
        m_probe.openEntered.release();
        m_probe.openReleased.acquire();
        ++m_probe.opens;
        m_open = true;
        return 0;
    }
    bool isOpen() const override { return m_open; }
    int setCenterFrequency(std::uint32_t) override { return 0; }
    int setSampleRate(std::uint32_t) override { return 0; }
    int setTunerGainMode(bool) override { return 0; }
    int setTunerGain(int) override { return 0; }
    int setFrequencyCorrection(int) override { return 0; }
    int resetBuffer() override { return 0; }
    int readAsync(const BufferHandler& handler, std::uint32_t) override {
        m_cancelled = false;
        const std::vector<std::uint8_t> silence(2048, 128);
        for (int i = 0; i < maxBuffers && !m_cancelled; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            handler(silence.data(), static_cast<std::uint32_t>(silence.size()));
            ++m_probe.buffersDelivered;
        }
        return 0;
    }
    void cancelAsync() override { m_cancelled = true; }
    void close() override {
        if (m_open.exchange(false)) {
            ++m_probe.closes;
        }
    }

private:
    SlowOpenProbe& m_probe;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_cancelled{false};
};
