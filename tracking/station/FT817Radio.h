#pragma once

#include "tracking/station/Radio.h"

// Yaesu FT-817. Small frequency steps go to the clarifier: the VFO is set
// at the far end of the clarifier window and the Doppler drift runs through
// the window before the VFO is moved again.
class FT817Radio : public Radio {
    Q_OBJECT

public:
    explicit FT817Radio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override;
    void turnOn() override;

private:
    void writeVfo(long hz);
    void sendClarifierOffset(long offsetHz);

    const long clarWindowHz = 5000;
    // The frequency last written to the VFO.
    long vfoHz = 0;
};
