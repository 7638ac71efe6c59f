#pragma once

#include "app/SatelliteChanger.h"

#include <cstdint>
#include <vector>

// Makes the frames a satellite puts on the air: the sync packet that
// announces a rate and a coding mode, and the coded frames of packets in that
// mode (with the 4 + 4 framing bytes KELP-1 adds around every coded frame).
class DownlinkFrameBuilder {
public:
    explicit DownlinkFrameBuilder(SatelliteChanger::Satellites satellite);

    // 64 prefix bytes, then three rate bits and three mode bits, most
    // significant first, each sent as a whole byte of ones or zeros.
    std::vector<std::uint8_t> syncPacket(int rateIndex, int mode) const;
    // Empty when the packet length does not fit the mode.
    std::vector<std::uint8_t> codedFrame(int mode, const std::vector<std::uint8_t>& packet) const;

private:
    SatelliteChanger::Satellites m_satellite;
};
