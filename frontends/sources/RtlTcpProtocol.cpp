/*
 * Converts commands and the connection header between structs and their fixed-size byte layouts.
 * Both directions share one pair of shift-based integer helpers, so the bytes do not depend on the
 * host's byte order. The decoders take bare pointers: the caller must supply 5 readable bytes for
 * a command and 12 for a header.
 */
#include "frontends/sources/RtlTcpProtocol.h"

namespace rtltcp {
namespace {

void putBigEndian(std::uint32_t value, std::uint8_t* out) {
    // A frequency of 100000000 Hz is 0x05F5E100 and goes out as 05 F5 E1 00.
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t getBigEndian(const std::uint8_t* in) {
    // Each byte is widened first, as a plain uint8_t would become a signed int and 0x80 << 24
    // would reach its sign bit.
    return std::uint32_t{in[0]} << 24 | std::uint32_t{in[1]} << 16 | std::uint32_t{in[2]} << 8 | in[3];
}

} // namespace

std::array<std::uint8_t, commandBytes> encodeCommand(const CommandMessage& message) {
    std::array<std::uint8_t, commandBytes> bytes{};
    bytes[0] = static_cast<std::uint8_t>(message.command);
    putBigEndian(message.parameter, &bytes[1]);
    return bytes;
}

CommandMessage decodeCommand(const std::uint8_t* bytes) {
    return {static_cast<Command>(bytes[0]), getBigEndian(bytes + 1)};
}

std::array<std::uint8_t, headerBytes> encodeHeader(const Header& header) {
    std::array<std::uint8_t, headerBytes> bytes{};
    for (std::size_t i = 0; i < magic.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(magic[i]);
    }
    putBigEndian(header.tunerType, &bytes[4]);
    putBigEndian(header.gainCount, &bytes[8]);
    return bytes;
}

Header decodeHeader(const std::uint8_t* bytes) {
    Header header;
    header.valid = true;
    for (std::size_t i = 0; i < magic.size(); ++i) {
        // One wrong byte keeps this false, yet the numbers are still decoded, so callers check
        // valid first.
        header.valid = header.valid && bytes[i] == static_cast<std::uint8_t>(magic[i]);
    }
    header.tunerType = getBigEndian(bytes + 4);
    header.gainCount = getBigEndian(bytes + 8);
    return header;
}

} // namespace rtltcp
