#pragma once

#include "tracking/PassTracker.h"
#include "tracking/StationPosition.h"

#include <QString>

#include <cstdint>

struct RecordingDopplerSettings {
    QString tlePath;
    long satId = 0;
    StationPosition station;
};

// The Doppler shift of the downlink through a recording, from the station's
// own tracking path: once a second of recording time, the tracker's shift
// at 100 MHz scaled to the downlink frequency, as the SDR thread applies it.
class RecordingDoppler {
public:
    // False with `error` set when no usable element set is found.
    bool load(const RecordingDopplerSettings& settings, QString& error);

    // The shift in whole Hz at unixMs.
    int shiftHz(std::int64_t unixMs, double downlinkHz);

    static constexpr int tickMs = 1000;

private:
    PassTracker m_tracker;
};
