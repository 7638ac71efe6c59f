#pragma once

#include <QtGlobal>

namespace k1obc {

// Ground calibration of VEX-1's four battery panels: turns the raw ADC readings
// of a panel's current sensor and of its five platinum resistance thermometers
// into milliamperes and thousandths of a degree Celsius. Panels and sensors
// are counted from 1.
class BatteryCalibration {
public:
    static constexpr int panelCount = 4;
    static constexpr int sensorCount = 5;

    // reading * gain_k - offset_k, truncated toward zero.
    static int current_mA(quint16 reading, int panel);

    // The thermometer's resistance follows from its reading against the
    // reference reading; the panel's correction polynomial is applied and the
    // Callendar-Van Dusen equation inverted. A resistance beyond the top of
    // that curve (negative radicand, or a zero reference reading, taken as an
    // infinite resistance) reads as the curve's apex, 3383809 m°C, far outside
    // any real temperature; results beyond the int range saturate.
    static int temperature_mC(quint16 reading, quint16 reference, int panel, int sensor);
};

} // namespace k1obc
