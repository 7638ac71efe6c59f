/*
 * Writes the samples through libsndfile in one call and reports success only if opening, writing
 * and closing all succeed.
 */
#include "frontends/simulation/WavWriter.h"

#include <sndfile.h>

bool writeMonoWav(const std::string& path, int sampleRateHz, const std::vector<std::int16_t>& samples) {
    SF_INFO info{};
    info.samplerate = sampleRateHz;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_short(file, samples.data(), count) == count;
    // The close stands first so that it also runs after a short write.
    return sf_close(file) == 0 && written;
}
