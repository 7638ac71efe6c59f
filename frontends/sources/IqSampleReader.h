#pragma once

#include "frontends/sources/IqSampleFormat.h"

#include <complex>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct IqSampleReaderSettings {
    // A file, or "-" for standard input.
    std::string path;
    IqSampleFormat format = IqSampleFormat::Cu8;
};

typedef struct sf_private_tag SNDFILE;

// Reads the complex samples of a recording in any of its storage formats,
// scaled so that each format's full scale is 1: cu8 (byte - 127.5) / 127.5,
// cs8 / 128, cs16 / 32768, cf32 as stored, WAV as libsndfile scales it. A
// WAV file must have two channels, I and Q; its header gives the rate.
class IqSampleReader {
public:
    explicit IqSampleReader(const IqSampleReaderSettings& settings);
    ~IqSampleReader();
    IqSampleReader(const IqSampleReader&) = delete;
    IqSampleReader& operator=(const IqSampleReader&) = delete;

    // False when the recording cannot be read as its format; error() says why.
    bool open();
    const std::string& error() const { return m_error; }
    // The sample rate the WAV header names; 0 for raw formats.
    int headerRateHz() const { return m_headerRateHz; }

    // Up to maxCount samples; 0 at the end, -1 when a read fails. A partial
    // sample at the end of a raw recording is dropped.
    long read(long maxCount, std::complex<float>* out);

private:
    long readRaw(long maxCount, std::complex<float>* out);
    bool fail(const std::string& message);

    IqSampleReaderSettings m_settings;
    std::string m_error;
    std::FILE* m_file = nullptr;
    SNDFILE* m_wav = nullptr;
    int m_headerRateHz = 0;
    std::vector<std::uint8_t> m_raw;
    std::vector<float> m_interleaved;
};
