#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Where the SDR front-end gets its 8-bit unsigned interleaved I/Q bytes: a
// dongle, a recording or a network server. The calls follow the dongle's
// start sequence; each returns 0 on success and a negative value on failure,
// so the front-end reports every source the same way. A source that has
// nothing to program for a step (a recording has no tuner) succeeds.
class SampleSource {
public:
    // Receives one filled buffer (an even number of bytes, I then Q).
    using BufferHandler = std::function<void(const std::uint8_t* iq, std::uint32_t lengthBytes)>;

    virtual ~SampleSource() = default;

    // Listing may run in another thread than the streaming calls.
    virtual int deviceCount() const = 0;
    virtual std::string deviceName(int index) const = 0;

    virtual int open(int index) = 0;
    virtual bool isOpen() const = 0;
    virtual int setCenterFrequency(std::uint32_t frequencyHz) = 0;
    virtual int setSampleRate(std::uint32_t samplesPerSecond) = 0;
    virtual int setTunerGainMode(bool manual) = 0;
    // The supported gain nearest to the request, in tenths of a dB. A source
    // that cannot list its gains passes the request on for the far end to round.
    virtual int nearestTunerGain(int requestedTenthsDb) { return requestedTenthsDb; }
    virtual int setTunerGain(int gainTenthsDb) = 0;
    virtual int setFrequencyCorrection(int ppm) = 0;
    virtual int resetBuffer() = 0;
    // Blocks and hands each buffer to the handler until cancelled (0) or the
    // stream fails (negative). A recording that ends returns 0.
    virtual int readAsync(const BufferHandler& handler, std::uint32_t bufferBytes) = 0;
    // Makes a running readAsync return; called from inside the handler.
    virtual void cancelAsync() = 0;
    virtual void close() = 0;
};
