/*
 * Answers questions on modes and bit rates from two constant tables, and works out from them how
 * long to wait for a frame. Lookups by mode number share find(), and an unknown number falls back
 * to a neutral answer: "Invalid", zero bytes or the idle timeout. The rate table is indexed by the
 * rate bits, so its order is part of the format.
 */
#include "decoding/DownlinkModes.h"

namespace {

struct Mode {
    int number;
    const char* name;
    int codedBytes;
    int decodedBytes;
};

const Mode kModes[DownlinkModes::modeCount] = {
    {0, "Receive", 0, 0},   {1, "AO40Short", 333, 128}, {2, "AO40", 650, 256},     {3, "RA128", 260, 128},
    {4, "RA256", 514, 256}, {5, "RA512", 1028, 512},    {6, "RA1024", 2050, 1024}, {7, "RA2048", 4100, 2048},
    {8, "Invalid", 0, 0},   {9, "HAM receive", 0, 0},
};

const uint32_t kSyncRatesBps[DownlinkModes::rateCount] = {500, 1250, 2500, 5000, 12500, 25000, 50000, 125000};

// Bytes on the air besides the coded frame: preamble and sync word.
constexpr int kOverheadBytes = 4;
constexpr int kIdleTimeoutMs = 200;

const Mode* find(int mode) {
    for (const Mode& row : kModes) {
        if (row.number == mode)
            return &row;
    }
    return nullptr;
}

} // namespace

const char* DownlinkModes::name(int mode) {
    const Mode* row = find(mode);
    return row ? row->name : "Invalid";
}

int DownlinkModes::codedBytes(int mode) {
    const Mode* row = find(mode);
    return row ? row->codedBytes : 0;
}

int DownlinkModes::decodedBytes(int mode) {
    const Mode* row = find(mode);
    return row ? row->decodedBytes : 0;
}

int DownlinkModes::modeForCodedBytes(int bytes) {
    for (const Mode& row : kModes) {
        // Rows with no coded frame are skipped, or a length of 0 would come back as mode 0 instead
        // of invalid.
        if (row.codedBytes != 0 && row.codedBytes == bytes)
            return row.number;
    }
    return invalid;
}

std::optional<int> DownlinkModes::modeNamed(const std::string& name) {
    for (const Mode& row : kModes) {
        if (name == row.name)
            return row.number;
    }
    return std::nullopt;
}

uint32_t DownlinkModes::rateForIndexBps(int rateIndex) {
    return rateIndex >= 0 && rateIndex < rateCount ? kSyncRatesBps[rateIndex] : 0;
}

std::optional<int> DownlinkModes::rateIndexForBps(uint32_t rateBps) {
    for (int index = 0; index < rateCount; ++index) {
        if (kSyncRatesBps[index] == rateBps)
            return index;
    }
    return std::nullopt;
}

int DownlinkModes::syncTimeoutMs(uint32_t rateBps, int mode) {
    const int coded = codedBytes(mode);
    // Also keeps a zero rate from becoming a divisor below.
    if (coded == 0 || rateBps == 0)
        return kIdleTimeoutMs;
    // (coded + 4) × 1000 ms·byte / (rate / 8 byte/s), in integers: × 8 / rate.
    const uint64_t frameMs = uint64_t(coded + kOverheadBytes) * 1000 * 8 / rateBps;
    // RA256 at 5000 bit/s: 518 × 8000 / 5000 = 828 ms after truncation, so 4 × 828 + 200 = 3512
    // ms.
    return static_cast<int>(4 * frameMs + kIdleTimeoutMs);
}
