#include "frontends/sources/IqSampleReader.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

float fromCu8(const std::uint8_t* p) {
    // Bytes 0 and 255 map to -1 and 1; zero falls between 127 and 128.
    return (p[0] - 127.5f) / 127.5f;
}

float fromCs8(const std::uint8_t* p) {
    return static_cast<std::int8_t>(p[0]) / 128.0f;
}

float fromCs16(const std::uint8_t* p) {
    // Joining the bytes low first gives the same value on any host byte order. Bytes 00 80 form
    // 0x8000, which is -32768 as signed and so -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8)) / 32768.0f;
}

float fromCf32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a promoted int, a high byte shifted by
    // 24 could reach the sign bit.
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                               static_cast<std::uint32_t>(p[2]) << 16 |
                               static_cast<std::uint32_t>(p[3]) << 24;
    float value;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using Component = float (*)(const std::uint8_t*);

Component componentReader(IqSampleFormat format) {
    switch (format) {
    case IqSampleFormat::Cs8:
        return fromCs8;
    case IqSampleFormat::Cs16:
        return fromCs16;
    case IqSampleFormat::Cf32:
        return fromCf32;
    default:
        return fromCu8;
    }
}

} // namespace

IqSampleReader::IqSampleReader(const IqSampleReaderSettings& settings) : m_settings(settings) {}

IqSampleReader::~IqSampleReader() {
    if (m_wav) {
        sf_close(m_wav);
    }
    // Standard input was not opened here, so it is left open.
    if (m_file && m_file != stdin) {
        std::fclose(m_file);
    }
}

// Returns false so that open() can store the reason and leave in one statement.
bool IqSampleReader::fail(const std::string& message) {
    m_error = message;
    return false;
}

bool IqSampleReader::open() {
    const bool fromStdin = m_settings.path == "-";
    struct stat status {};
    // On POSIX systems fopen can open a folder for reading and the failure shows only at the first
    // read, so folders are turned away here.
    if (!fromStdin && stat(m_settings.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return fail("cannot read " + m_settings.path + ": it is a folder");
    }
    if (m_settings.format != IqSampleFormat::Wav) {
        m_file = fromStdin ? stdin : std::fopen(m_settings.path.c_str(), "rb");
        return m_file ? true
                      : fail(std::string("cannot read ") + m_settings.path + ": " + std::strerror(errno));
    }
    SF_INFO info{};
    // The last argument 0 tells libsndfile not to close the descriptor with the handle.
    m_wav = fromStdin ? sf_open_fd(STDIN_FILENO, SFM_READ, &info, 0)
                      : sf_open(m_settings.path.c_str(), SFM_READ, &info);
    if (!m_wav) {
        return fail("cannot read " + m_settings.path + " as WAV: " + sf_strerror(nullptr));
    }
    // The handle stays set on this failure and is closed by the destructor.
    if (info.channels != 2) {
        return fail("a WAV recording needs two channels, I and Q; " + m_settings.path + " has " +
                    std::to_string(info.channels));
    }
    m_headerRateHz = info.samplerate;
    return true;
}

long IqSampleReader::read(long maxCount, std::complex<float>* out) {
    if (!m_wav) {
        return readRaw(maxCount, out);
    }
    m_interleaved.resize(2 * static_cast<std::size_t>(maxCount));
    const sf_count_t frames = sf_readf_float(m_wav, m_interleaved.data(), maxCount);
    // Zero frames can mean the end or an error, so the library's error state decides.
    if (frames < 0 || (frames == 0 && sf_error(m_wav) != SF_ERR_NO_ERROR)) {
        return -1;
    }
    for (sf_count_t n = 0; n < frames; ++n) {
        out[n] = {m_interleaved[2 * n], m_interleaved[2 * n + 1]};
    }
    return static_cast<long>(frames);
}

long IqSampleReader::readRaw(long maxCount, std::complex<float>* out) {
    const int sampleBytes = IqSampleFormats::bytesPerSample(m_settings.format);
    const int componentBytes = sampleBytes / 2;
    const Component component = componentReader(m_settings.format);
    m_raw.resize(static_cast<std::size_t>(maxCount) * sampleBytes);
    // fread returns short only at the end of the input or on an error, also on a pipe.
    const std::size_t filled = std::fread(m_raw.data(), 1, m_raw.size(), m_file);
    // A read that brought some bytes before failing still delivers them; the error is reported
    // only when nothing was read.
    if (filled == 0 && std::ferror(m_file)) {
        return -1;
    }
    // Integer division drops a partial sample: 10 bytes of cs16 give 2 samples.
    const long count = static_cast<long>(filled / sampleBytes);
    for (long n = 0; n < count; ++n) {
        const std::uint8_t* sample = m_raw.data() + n * sampleBytes;
        out[n] = {component(sample), component(sample + componentBytes)};
    }
    return count;
}
