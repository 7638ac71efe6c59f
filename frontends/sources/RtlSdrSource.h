/*
 * Declares a sample source that owns one librtlsdr handle from a successful open until it is
 * closed or destroyed. Copying is deleted because two objects with the same handle would both
 * close it. The library's callback is a static member, since a C function pointer cannot carry an
 * object; the object travels as the context argument instead.
 */
#pragma once

#include "frontends/sources/SampleSource.h"

#include <vector>

struct rtlsdr_dev;

// An RTL2832U dongle through librtlsdr.
class RtlSdrSource : public SampleSource {
public:
    RtlSdrSource() = default;
    ~RtlSdrSource() override;
    RtlSdrSource(const RtlSdrSource&) = delete;
    RtlSdrSource& operator=(const RtlSdrSource&) = delete;

    int deviceCount() const override;
    std::string deviceName(int index) const override;

    int open(int index) override;
    bool isOpen() const override { return m_device != nullptr; }
    int setCenterFrequency(std::uint32_t frequencyHz) override;
    int setSampleRate(std::uint32_t samplesPerSecond) override;
    int setTunerGainMode(bool manual) override;
    int nearestTunerGain(int requestedTenthsDb) override;
    // The listed gain nearest to the request; the first listed wins a tie,
    // and an empty list gives 0.
    static int nearestOf(const std::vector<int>& gainsTenthsDb, int requestedTenthsDb);
    int setTunerGain(int gainTenthsDb) override;
    int setFrequencyCorrection(int ppm) override;
    int resetBuffer() override;
    int readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) override;
    void cancelAsync() override;
    void close() override;

private:
    static void bufferReady(unsigned char* buffer, std::uint32_t length, void* context);

    rtlsdr_dev* m_device = nullptr;
    // Borrowed from the caller of readAsync and set only while that call runs.
    const BufferHandler* m_handler = nullptr;
};
