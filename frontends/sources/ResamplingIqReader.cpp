/*
 * Joins a recording reader, a resampler and the 8-bit quantizer into one pull-style stream. open()
 * settles the input rate and builds the resampler, so it must succeed before read(). Input is
 * fetched in fixed chunks and the resampled output waits in m_pending, so callers can ask for any
 * block size.
 */
#include "frontends/sources/ResamplingIqReader.h"

#include "frontends/simulation/IqQuantizer.h"

#include <algorithm>

namespace {

constexpr float kByteFullScale = 127.5f;

} // namespace

ResamplingIqReader::ResamplingIqReader(const ResamplingIqReaderSettings& settings)
    : m_settings(settings), m_reader(settings.recording) {}

bool ResamplingIqReader::open() {
    if (!m_reader.open()) {
        m_error = m_reader.error();
        return false;
    }
    // An explicit setting wins over the header's rate.
    m_inputRateHz = m_settings.inputRateHz > 0.0  ? m_settings.inputRateHz
                    : m_reader.headerRateHz() > 0 ? m_reader.headerRateHz()
                                                  : m_settings.outputRateHz;
    if (m_inputRateHz < minInputRateHz || m_inputRateHz > maxInputRateHz) {
        m_error = m_settings.recording.path + " has " + std::to_string(static_cast<long>(m_inputRateHz)) +
                  " samples/s; rates from 250000 to 3200000 can be read";
        return false;
    }
    m_resampler = std::make_unique<IqResampler>(m_inputRateHz, m_settings.outputRateHz);
    m_input.resize(kInputChunk);
    return true;
}

long ResamplingIqReader::read(long maxSamples, std::uint8_t* iq) {
    // A loop, since the resampler may give no output for a chunk, and returning 0 then would look
    // like the end.
    while (m_pendingFirst == m_pending.size()) {
        const long count = m_reader.read(kInputChunk, m_input.data());
        if (count <= 0) {
            return count;
        }
        m_inputSamplesRead += count;
        // Sized to the upper bound for process() to write into, then cut to what it produced.
        m_pending.resize(static_cast<std::size_t>(m_resampler->maxOutput(count)));
        m_pending.resize(
            static_cast<std::size_t>(m_resampler->process(count, m_input.data(), m_pending.data())));
        m_pendingFirst = 0;
    }
    const long count = std::min(maxSamples, static_cast<long>(m_pending.size() - m_pendingFirst));
    std::complex<float>* first = m_pending.data() + m_pendingFirst;
    for (long n = 0; n < count; ++n) {
        // Scaled in place; m_pendingFirst then moves past these samples, so none is scaled twice.
        first[n] *= kByteFullScale;
    }
    quantizeIq(count, first, iq);
    m_pendingFirst += static_cast<std::size_t>(count);
    return count;
}
