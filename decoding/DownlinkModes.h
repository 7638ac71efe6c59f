#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The codings a sync packet can announce for the frames that follow it, and
// the timing that follows from them.
class DownlinkModes {
public:
    static constexpr int receive = 0;
    static constexpr int ao40Short = 1;
    static constexpr int ao40 = 2;
    static constexpr int firstRa = 3; // RA128, doubling up to RA2048
    static constexpr int lastRa = 7;
    static constexpr int invalid = 8;
    static constexpr int hamReceive = 9;
    static constexpr int modeCount = 10;
    // A sync packet's three rate bits.
    static constexpr int rateCount = 8;

    // Sync packets are sent at 1250 bit/s, 70 bytes, never framed or coded.
    static constexpr uint32_t syncRateBps = 1250;
    static constexpr int syncPacketBytes = 70;
    // KELP-1 wraps every other frame in 4 bytes before and 4 after it.
    static constexpr int kelp1FramingBytes = 4;

    // "Invalid" for a number outside the table.
    static const char* name(int mode);
    // Bytes of the bare coded frame; 0 for a mode that sends no frames.
    static int codedBytes(int mode);
    // Bytes of the packet a coded frame carries; 0 for a mode that sends no frames.
    static int decodedBytes(int mode);
    // The mode whose coded frame is that long, or invalid.
    static int modeForCodedBytes(int bytes);
    // The mode of that name, as the texts write it ("RA256").
    static std::optional<int> modeNamed(const std::string& name);
    // The rate a sync packet's three rate bits select.
    static uint32_t rateForIndexBps(int rateIndex);
    // The three rate bits that announce the rate.
    static std::optional<int> rateIndexForBps(uint32_t rateBps);

    // Four frame times plus 200 ms: T = trunc((coded bytes + 4) × 1000 /
    // (rate / 8)) ms, the 4 bytes being the preamble and sync word. Modes
    // without frames wait 200 ms.
    static int syncTimeoutMs(uint32_t rateBps, int mode);
};
