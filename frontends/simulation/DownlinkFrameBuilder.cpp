#include "frontends/simulation/DownlinkFrameBuilder.h"

#include "decoding/DownlinkModes.h"
#include "decoding/SyncPacketParser.h"
#include "decoding/fec/Ao40Encoder.h"
#include "racoder/RaFrameEncoder.h"

namespace {

constexpr int modeCount = 10;
constexpr int rateCount = 8;
constexpr int ao40ShortMode = 1;
constexpr int ao40Mode = 2;
constexpr int firstRaMode = 3;
constexpr int lastRaMode = 7;

void appendBitBytes(int value, int bitCount, std::vector<std::uint8_t>& out) {
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        out.push_back((value >> bit & 1) ? 0xFF : 0x00);
    }
}

} // namespace

DownlinkFrameBuilder::DownlinkFrameBuilder(SatelliteChanger::Satellites satellite) : m_satellite(satellite) {}

std::optional<int> DownlinkFrameBuilder::modeNamed(const std::string& name) {
    for (int mode = 0; mode < modeCount; ++mode) {
        if (name == DownlinkModes::name(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<int> DownlinkFrameBuilder::rateIndexOf(std::uint32_t rateBps) {
    for (int index = 0; index < rateCount; ++index) {
        if (DownlinkModes::rateForIndexBps(index) == rateBps) {
            return index;
        }
    }
    return std::nullopt;
}

int DownlinkFrameBuilder::packetBytes(int mode) {
    if (mode == ao40ShortMode) {
        return static_cast<int>(Ao40Format::ao40Short.dataBytes);
    }
    if (mode == ao40Mode) {
        return static_cast<int>(Ao40Format::ao40.dataBytes);
    }
    // RA128 to RA2048: 128 bytes doubling with each mode.
    return mode >= firstRaMode && mode <= lastRaMode ? 128 << (mode - firstRaMode) : 0;
}

std::vector<std::uint8_t> DownlinkFrameBuilder::syncPacket(int rateIndex, int mode) const {
    const bool kelp1 = m_satellite == SatelliteChanger::Satellites::KELP1;
    const std::uint8_t* prefix =
        SyncPacketParser::prefix(kelp1 ? SyncPacketParser::Prefix::Kelp1 : SyncPacketParser::Prefix::Common);
    std::vector<std::uint8_t> packet(prefix, prefix + SyncPacketParser::prefixBytes);
    appendBitBytes(rateIndex, 3, packet);
    appendBitBytes(mode, 3, packet);
    return packet;
}

std::vector<std::uint8_t> DownlinkFrameBuilder::codedFrame(int mode,
                                                           const std::vector<std::uint8_t>& packet) const {
    if (packetBytes(mode) == 0 || static_cast<int>(packet.size()) != packetBytes(mode)) {
        return {};
    }
    std::vector<std::uint8_t> coded;
    if (mode == ao40ShortMode || mode == ao40Mode) {
        coded = Ao40Encoder(mode == ao40Mode ? Ao40Format::ao40 : Ao40Format::ao40Short)
                    .encode(packet.data(), packet.size());
    } else {
        coded = RaFrameEncoder().encode(packet.data(), packet.size());
    }
    if (m_satellite != SatelliteChanger::Satellites::KELP1) {
        return coded;
    }
    std::vector<std::uint8_t> framed(DownlinkModes::kelp1FramingBytes, 0);
    framed.insert(framed.end(), coded.begin(), coded.end());
    framed.insert(framed.end(), DownlinkModes::kelp1FramingBytes, 0);
    return framed;
}
