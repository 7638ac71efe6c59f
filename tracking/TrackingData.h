#pragma once

#include <QString>

// What one tracking tick publishes.
struct TrackingData {
    double azimuthDeg = 0.0;
    double elevationDeg = 0.0;
    double downlinkHz = 0.0;
    double uplinkHz = 0.0;
    double doppler100Hz = 0.0;
    QString aosText;
    QString losText;

    // The seven lines of the tracking-data file, without a final newline.
    QString fileText() const;
};
