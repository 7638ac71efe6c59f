#pragma once

#include "frontends/sources/IqResampler.h"
#include "frontends/sources/IqSampleReader.h"

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ResamplingIqReaderSettings {
    IqSampleReaderSettings recording;
    // The recording's rate; 0 takes a WAV header's rate, or else outputRateHz.
    double inputRateHz = 0.0;
    double outputRateHz = 250000.0;
};

// A recording in any storage format and at any rate, delivered as the SDR
// chain takes it: 8-bit unsigned interleaved I/Q at the output rate, full
// scale kept (byte = 127.5 + 127.5 x sample).
class ResamplingIqReader {
public:
    // The rates a recording may have: the chain's own up to the fastest a
    // dongle delivers.
    static constexpr double minInputRateHz = 250000.0;
    static constexpr double maxInputRateHz = 3200000.0;

    explicit ResamplingIqReader(const ResamplingIqReaderSettings& settings);

    // False when the recording cannot be read or its rate is out of range;
    // error() says why.
    bool open();
    const std::string& error() const { return m_error; }
    double inputRateHz() const { return m_inputRateHz; }

    // Up to maxSamples samples (2 x maxSamples bytes) at the output rate; 0
    // at the end of the recording, -1 when a read fails.
    long read(long maxSamples, std::uint8_t* iq);
    // The position in the recording so far.
    double secondsRead() const { return m_inputSamplesRead / m_inputRateHz; }

private:
    static constexpr long kInputChunk = 16384;

    ResamplingIqReaderSettings m_settings;
    IqSampleReader m_reader;
    std::unique_ptr<IqResampler> m_resampler;
    std::string m_error;
    double m_inputRateHz = 0.0;
    double m_inputSamplesRead = 0.0;
    std::vector<std::complex<float>> m_input;
    // Resampled outputs not yet handed out, from m_pendingFirst on.
    std::vector<std::complex<float>> m_pending;
    std::size_t m_pendingFirst = 0;
};
