/*
 * Builds the two kinds of frame a simulated satellite sends, as bytes without preamble or sync
 * word. The satellite chosen at construction decides the prefix of the sync packet and whether
 * coded frames get framing bytes. The mode decides the packet length that is accepted and the
 * encoder that is used.
 */
#include "frontends/simulation/DownlinkFrameBuilder.h"

#include "decoding/DownlinkModes.h"
#include "decoding/SyncPacketParser.h"
#include "decoding/fec/Ao40Encoder.h"
#include "racoder/RaFrameEncoder.h"

namespace {

// Only the low bitCount bits are sent: 5 in three bits gives 0xFF, 0x00, 0xFF, and 9 would go out
// as 1.
void appendBitBytes(int value, int bitCount, std::vector<std::uint8_t>& out) {
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        out.push_back((value >> bit & 1) ? 0xFF : 0x00);
    }
}

} // namespace

DownlinkFrameBuilder::DownlinkFrameBuilder(SatelliteChanger::Satellites satellite) : m_satellite(satellite) {}

std::vector<std::uint8_t> DownlinkFrameBuilder::syncPacket(int rateIndex, int mode) const {
    const bool kelp1 = m_satellite == SatelliteChanger::Satellites::KELP1;
    const std::uint8_t* prefix =
        SyncPacketParser::prefix(kelp1 ? SyncPacketParser::Prefix::Kelp1 : SyncPacketParser::Prefix::Common);
    // The prefix is copied, so the six bytes that follow, 70 in all, are added to this packet
    // alone.
    std::vector<std::uint8_t> packet(prefix, prefix + SyncPacketParser::prefixBytes);
    appendBitBytes(rateIndex, 3, packet);
    appendBitBytes(mode, 3, packet);
    return packet;
}

std::vector<std::uint8_t> DownlinkFrameBuilder::codedFrame(int mode,
                                                           const std::vector<std::uint8_t>& packet) const {
    const int packetBytes = DownlinkModes::decodedBytes(mode);
    // A decoded length of 0 marks a mode that cannot be built; without this test an empty packet
    // would match it and reach an encoder.
    if (packetBytes == 0 || static_cast<int>(packet.size()) != packetBytes) {
        return {};
    }
    std::vector<std::uint8_t> coded;
    if (mode == DownlinkModes::ao40Short || mode == DownlinkModes::ao40) {
        coded = Ao40Encoder(mode == DownlinkModes::ao40 ? Ao40Format::ao40 : Ao40Format::ao40Short)
                    .encode(packet.data(), packet.size());
    } else {
        coded = RaFrameEncoder().encode(packet.data(), packet.size());
    }
    if (m_satellite != SatelliteChanger::Satellites::KELP1) {
        return coded;
    }
    // The framing bytes are zeros, the same number before and after the coded frame.
    std::vector<std::uint8_t> framed(DownlinkModes::kelp1FramingBytes, 0);
    framed.insert(framed.end(), coded.begin(), coded.end());
    framed.insert(framed.end(), DownlinkModes::kelp1FramingBytes, 0);
    return framed;
}
