#pragma once

#include <array>
#include <cstdint>

// The network protocol of the rtl-sdr tools' TCP server. On connection the
// server sends a 12-byte header, then raw 8-bit unsigned interleaved I/Q for
// as long as the connection lasts. The client programs the dongle with
// 5-byte commands. Integers are big-endian.
//
//   header   offset 0  4 bytes  magic "RTL0"
//            offset 4  4 bytes  tuner type
//            offset 8  4 bytes  number of tuner gains
//   command  offset 0  1 byte   command code (RtlTcpCommand)
//            offset 1  4 bytes  parameter
namespace rtltcp {

constexpr int headerBytes = 12;
constexpr int commandBytes = 5;
constexpr std::array<char, 4> magic = {'R', 'T', 'L', '0'};

enum class Command : std::uint8_t {
    SetFrequency = 0x01,          // Hz
    SetSampleRate = 0x02,         // samples/s
    SetGainMode = 0x03,           // 1 manual, 0 automatic
    SetGain = 0x04,               // tenths of a dB
    SetFrequencyCorrection = 0x05 // ppm, two's complement
};

struct Header {
    bool valid = false;
    std::uint32_t tunerType = 0;
    std::uint32_t gainCount = 0;
};

struct CommandMessage {
    Command command;
    std::uint32_t parameter;
};

std::array<std::uint8_t, commandBytes> encodeCommand(const CommandMessage& message);
CommandMessage decodeCommand(const std::uint8_t* bytes);
std::array<std::uint8_t, headerBytes> encodeHeader(const Header& header);
Header decodeHeader(const std::uint8_t* bytes);

} // namespace rtltcp
