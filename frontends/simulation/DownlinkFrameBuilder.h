#pragma once

#include "app/SatelliteChanger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Makes the frames a satellite puts on the air: the sync packet that
// announces a rate and a coding mode, and the coded frames of packets in that
// mode (with the 4 + 4 framing bytes KELP-1 adds around every coded frame).
class DownlinkFrameBuilder {
public:
    explicit DownlinkFrameBuilder(SatelliteChanger::Satellites satellite);

    // The mode number of a mode name such as "RA256"; none for an unknown name.
    static std::optional<int> modeNamed(const std::string& name);
    // The index of a rate in the sync packet's rate table; none if absent.
    static std::optional<int> rateIndexOf(std::uint32_t rateBps);
    // Bytes of the packets a mode carries; 0 for modes without frames.
    static int packetBytes(int mode);

    // 64 prefix bytes, then three rate bits and three mode bits, most
    // significant first, each sent as a whole byte of ones or zeros.
    std::vector<std::uint8_t> syncPacket(int rateIndex, int mode) const;
    // Empty when the packet length does not fit the mode.
    std::vector<std::uint8_t> codedFrame(int mode, const std::vector<std::uint8_t>& packet) const;

private:
    SatelliteChanger::Satellites m_satellite;
};
