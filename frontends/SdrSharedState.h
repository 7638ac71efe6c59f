#pragma once

#include "app/SatelliteChanger.h"

#include <QMutex>
#include <QWaitCondition>

// What the GUI thread and the SDR thread exchange while the SDR thread sits
// in the blocking read and serves no events. Every field is read and written
// under the mutex.
struct SdrSharedState {
    QMutex mutex;
    bool allowedToRun = false;
    // Doppler correction plus user offset, Hz.
    int frequencyCorrection = 0;

    // The decoder's requests to the demodulators, applied by the SDR thread
    // between two chunks of samples.
    bool resetRequested = false;
    bool satelliteRequested = false;
    SatelliteChanger::Satellites requestedSatellite = SatelliteChanger::Satellites::UNSET;
    // Woken when a request is latched.
    QWaitCondition requestArrived;
};
