#pragma once

#include <optional>
#include <string>

// How the complex samples of a recording are stored: interleaved I/Q as
// unsigned or signed bytes, 16-bit little-endian integers or 32-bit floats,
// or a two-channel WAV file that names its own rate and sample type.
enum class IqSampleFormat { Cu8, Cs8, Cs16, Cf32, Wav };

struct IqSampleFormats {
    // "cu8", "cs8", "cs16", "cf32" or "wav".
    static std::optional<IqSampleFormat> named(const std::string& name);
    static std::string nameOf(IqSampleFormat format);
    // The accepted names, "cu8|cs8|cs16|cf32|wav".
    static std::string names();
    // The format a file name's extension stands for (case ignored): .cu8,
    // .raw, .bin; .cs8; .cs16; .cf32, .cfile; .wav.
    static std::optional<IqSampleFormat> forFileName(const std::string& fileName);
    // Bytes of one complex sample of a raw format; 0 for WAV.
    static int bytesPerSample(IqSampleFormat format);
};
