#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes signed 16-bit mono audio as a WAV file. False when the file cannot
// be written.
bool writeMonoWav(const std::string& path, int sampleRateHz, const std::vector<std::int16_t>& samples);
