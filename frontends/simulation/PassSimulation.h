#pragma once

#include "app/SatelliteChanger.h"
#include "frontends/simulation/SignalGenerator.h"

#include <cstdint>
#include <vector>

struct PassSettings {
    SatelliteChanger::Satellites satellite = SatelliteChanger::Satellites::KELP1;
    // Rate and mode the sync packet announces and the frames use.
    std::uint32_t rateBps = 5000;
    int mode = 4;
    SignalGeneratorSettings signal;
    // Silence before, between and after the bursts.
    double gapSeconds = 0.05;
};

// What one pass puts on the air, as an 8-bit I/Q recording at the signal's
// sample rate: a sync packet at 1250 bit/s announcing rate and mode, then one
// coded frame per packet at that rate. Every packet must have
// DownlinkModes::decodedBytes(mode) bytes; the rate must be one a sync
// packet can announce.
std::vector<std::uint8_t> simulatePass(const PassSettings& settings,
                                       const std::vector<std::vector<std::uint8_t>>& packets);

// Where a receiver's audio output carries the FSK: its tones lie on either
// side of this frequency.
constexpr double audioCentreHz = 1500.0;

// The same pass as a receiver's audio output carries it: the real part of
// the FSK centred on audioCentreHz plus the carrier offset, as signed 16-bit
// mono audio at the given sample rate (the carrier's own rate is not used).
std::vector<std::int16_t> simulateAudioPass(const PassSettings& settings,
                                            const std::vector<std::vector<std::uint8_t>>& packets,
                                            double sampleRateHz = 44100.0);
