#pragma once

// Doppler correction for one range rate: the shift at 100 MHz, and the
// downlink and pre-corrected uplink frequencies around a base frequency.
struct DopplerShift {
    double doppler100Hz;
    double downlinkHz;
    double uplinkHz;

    static DopplerShift at(double rangeRateKmPerS, double baseFrequencyHz);
};
