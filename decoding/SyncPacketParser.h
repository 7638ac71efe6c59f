#pragma once

#include <cstddef>
#include <cstdint>

// What a sync packet announces: the bit rate and coding mode of the frames
// that follow it.
struct SyncAnnouncement {
    enum class Status { Valid, WrongLength, UnknownPrefix };
    Status status = Status::UnknownPrefix;
    uint32_t rateBps = 0;
    int mode = 8;
};

// Reads the 70-byte sync packets. A sync packet starts with one of three
// 64-byte prefixes, recognised despite bit errors, followed by six bytes that
// each carry one bit by repetition: three rate bits, then three mode bits.
class SyncPacketParser {
public:
    static constexpr size_t prefixBytes = 64;
    // More than this many of the 512 prefix bits must agree.
    static constexpr int agreementThresholdBits = 339;

    enum class Prefix { Kelp1, Common, Ham };

    static const uint8_t* prefix(Prefix which);

    // With KELP-1 the KELP-1 prefix carries the rate and mode, the common
    // prefix means "Receive" and the HAM prefix "HAM receive", both at 5000
    // bit/s; every other satellite sends the common prefix with rate and mode.
    static SyncAnnouncement parse(const uint8_t* bytes, size_t length, bool kelp1Selected);

    // Sum over the prefix bytes of 8 − popcount(received XOR prefix).
    static int agreeingBits(const uint8_t* received, const uint8_t* prefixBytes);
};
