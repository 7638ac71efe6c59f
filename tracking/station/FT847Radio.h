#pragma once

#include "tracking/station/Radio.h"

// Yaesu FT-847: the VFO follows every step; switching turns its CAT
// interface on and off.
class FT847Radio : public Radio {
    Q_OBJECT

public:
    explicit FT847Radio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override;
    void turnOn() override;
};
