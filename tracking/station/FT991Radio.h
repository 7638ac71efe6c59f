#pragma once

#include "tracking/station/Radio.h"

// Yaesu FT-991: text commands; it is not switched on and off.
class FT991Radio : public Radio {
    Q_OBJECT

public:
    explicit FT991Radio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override {}
    void turnOn() override {}
};
