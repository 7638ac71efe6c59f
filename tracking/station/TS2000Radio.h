#pragma once

#include "tracking/station/Radio.h"

// Kenwood TS-2000: text commands over a port with hardware flow control; it
// is not switched on and off.
class TS2000Radio : public Radio {
    Q_OBJECT

public:
    explicit TS2000Radio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override {}
    void turnOn() override {}
};
