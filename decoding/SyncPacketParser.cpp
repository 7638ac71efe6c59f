/*
 * Recognises a sync packet by comparing its first 64 bytes bit by bit with the known prefixes,
 * then derives a rate and mode from it. parse checks the length first, so that the reads at fixed
 * offsets stay within the packet, and then tries the prefixes that count for the selected
 * satellite. The answer comes either from the six repeated-bit bytes after the prefix or from the
 * prefix alone. Nothing is kept between calls.
 */
#include "decoding/SyncPacketParser.h"

#include "decoding/DownlinkModes.h"

namespace {

const uint8_t kKelp1Prefix[SyncPacketParser::prefixBytes] = {
    0xa3, 0x9e, 0x1a, 0x55, 0x6b, 0xcb, 0x5c, 0x2f, 0x2a, 0x5c, 0xad, 0xd5, 0x32, 0xfe, 0x85, 0x1d,
    0xdc, 0xe8, 0xbc, 0xe5, 0x13, 0x7e, 0xba, 0xbd, 0x9d, 0x44, 0x31, 0x51, 0x3c, 0x92, 0x26, 0x6c,
    0xf3, 0x68, 0x98, 0xda, 0xa3, 0xba, 0x7f, 0x84, 0x86, 0x32, 0x95, 0xac, 0x8d, 0x4e, 0x66, 0x8b,
    0x7f, 0x7b, 0xe0, 0x14, 0xe2, 0x3c, 0x49, 0x45, 0x32, 0xe4, 0x5c, 0x44, 0xf5, 0x6d, 0x2d, 0x0a};

const uint8_t kCommonPrefix[SyncPacketParser::prefixBytes] = {
    0x97, 0xfd, 0xd3, 0x7b, 0x0f, 0x1f, 0x6d, 0x08, 0xf7, 0x83, 0x5d, 0x9e, 0x59, 0x82, 0xc0, 0xfd,
    0x1d, 0xca, 0xad, 0x3b, 0x5b, 0xeb, 0xd4, 0x93, 0xe1, 0x4a, 0x04, 0xd2, 0x28, 0xdd, 0xf9, 0x01,
    0x53, 0xd2, 0xe6, 0x6c, 0x5b, 0x25, 0x65, 0x31, 0xc5, 0x7c, 0xe7, 0xf1, 0x38, 0x61, 0x2d, 0x5c,
    0x03, 0x3a, 0xc6, 0x88, 0x90, 0xdb, 0x8c, 0x8c, 0x42, 0xf3, 0x51, 0x75, 0x43, 0xa0, 0x83, 0x93};

const uint8_t kHamPrefix[SyncPacketParser::prefixBytes] = {
    0xe0, 0x7f, 0x06, 0x9a, 0x24, 0xe2, 0x57, 0x5b, 0x37, 0x7e, 0x39, 0xc9, 0x4b, 0xc0, 0x7a, 0xee,
    0x13, 0xfb, 0xfa, 0x9e, 0xf8, 0x37, 0x13, 0x44, 0xe2, 0x2b, 0x04, 0x13, 0x20, 0xc0, 0x24, 0xf9,
    0xb5, 0x92, 0x0f, 0x1e, 0xb7, 0x4f, 0x54, 0xc5, 0x9d, 0x16, 0x73, 0xd0, 0x22, 0x45, 0x07, 0xd2,
    0x4b, 0xc2, 0x47, 0xfa, 0x85, 0x21, 0xa7, 0x0c, 0xb6, 0xbc, 0x0b, 0x74, 0x61, 0xcd, 0xeb, 0xf6};

// Rate and mode after the prefix, one byte per bit, most significant first.
constexpr size_t kRateAt = 64;
constexpr size_t kModeAt = 67;
constexpr int kBitsPerField = 3;
// Used where the prefix alone names the mode; the six field bytes of such a packet are not read.
constexpr uint32_t kAnnouncedReceiveRateBps = 5000;

int popcount(uint8_t byte) {
    int ones = 0;
    // Each pass clears the lowest set bit, so 0x1a takes three passes: 0x1a, 0x18, 0x10.
    for (; byte; byte &= byte - 1)
        ++ones;
    return ones;
}

// The comparison is strict: 340 agreeing bits are enough, so up to 172 of the 512 may be wrong.
bool matches(const uint8_t* received, SyncPacketParser::Prefix which) {
    return SyncPacketParser::agreeingBits(received, SyncPacketParser::prefix(which)) >
           SyncPacketParser::agreementThresholdBits;
}

// A byte repeats its bit eight times: it reads 1 when more than 4 bits are one.
int majorityField(const uint8_t* bytes) {
    int value = 0;
    // The first byte gives the highest bit: 0xff, 0x00, 0x1f hold 8, 0 and 5 ones and read 101,
    // which is 5. A tie of four against four reads 0.
    for (int i = 0; i < kBitsPerField; ++i)
        value = value << 1 | (popcount(bytes[i]) > 4 ? 1 : 0);
    return value;
}

// Valid rests on the prefix match alone; the mode is passed on as read, from 0 to 7.
SyncAnnouncement announced(const uint8_t* bytes) {
    return {SyncAnnouncement::Status::Valid, DownlinkModes::rateForIndexBps(majorityField(bytes + kRateAt)),
            majorityField(bytes + kModeAt)};
}

} // namespace

const uint8_t* SyncPacketParser::prefix(Prefix which) {
    switch (which) {
    case Prefix::Kelp1:
        return kKelp1Prefix;
    case Prefix::Common:
        return kCommonPrefix;
    case Prefix::Ham:
        break;
    }
    return kHamPrefix;
}

int SyncPacketParser::agreeingBits(const uint8_t* received, const uint8_t* prefixBytes) {
    int agreeing = 0;
    for (size_t i = 0; i < SyncPacketParser::prefixBytes; ++i)
        agreeing += 8 - popcount(received[i] ^ prefixBytes[i]);
    return agreeing;
}

SyncAnnouncement SyncPacketParser::parse(const uint8_t* bytes, size_t length, bool kelp1Selected) {
    if (length != size_t(DownlinkModes::syncPacketBytes))
        return {SyncAnnouncement::Status::WrongLength, 0, DownlinkModes::invalid};
    // The first prefix over the threshold wins, even if a later one would agree better.
    if (kelp1Selected) {
        if (matches(bytes, Prefix::Kelp1))
            return announced(bytes);
        if (matches(bytes, Prefix::Common))
            return {SyncAnnouncement::Status::Valid, kAnnouncedReceiveRateBps, DownlinkModes::receive};
        if (matches(bytes, Prefix::Ham))
            return {SyncAnnouncement::Status::Valid, kAnnouncedReceiveRateBps, DownlinkModes::hamReceive};
    } else if (matches(bytes, Prefix::Common)) {
        return announced(bytes);
    }
    return {SyncAnnouncement::Status::UnknownPrefix, 0, DownlinkModes::invalid};
}
