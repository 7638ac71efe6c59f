#include "decoding/DownlinkModes.h"

namespace {

struct Mode {
    int number;
    const char* name;
    int codedBytes;
};

const Mode kModes[] = {
    {0, "Receive", 0},  {1, "AO40Short", 333}, {2, "AO40", 650},    {3, "RA128", 260}, {4, "RA256", 514},
    {5, "RA512", 1028}, {6, "RA1024", 2050},   {7, "RA2048", 4100}, {8, "Invalid", 0}, {9, "HAM receive", 0},
};

const uint32_t kSyncRatesBps[] = {500, 1250, 2500, 5000, 12500, 25000, 50000, 125000};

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

int DownlinkModes::modeForCodedBytes(int bytes) {
    for (const Mode& row : kModes) {
        if (row.codedBytes != 0 && row.codedBytes == bytes)
            return row.number;
    }
    return invalid;
}

uint32_t DownlinkModes::rateForIndexBps(int rateIndex) {
    return rateIndex >= 0 && rateIndex < 8 ? kSyncRatesBps[rateIndex] : 0;
}

int DownlinkModes::syncTimeoutMs(uint32_t rateBps, int mode) {
    const int coded = codedBytes(mode);
    if (mode < 1 || mode > 7 || coded == 0 || rateBps == 0)
        return kIdleTimeoutMs;
    // (coded + 4) × 1000 ms·byte / (rate / 8 byte/s), in integers: × 8 / rate.
    const uint64_t frameMs = uint64_t(coded + kOverheadBytes) * 1000 * 8 / rateBps;
    return static_cast<int>(4 * frameMs + kIdleTimeoutMs);
}
