#pragma once

#include "tracking/station/Radio.h"

// ICOM transceivers over CI-V; not switched on and off.
class ICOMRadio : public Radio {
    Q_OBJECT

public:
    explicit ICOMRadio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override;
    void turnOff() override {}
    void turnOn() override {}
};
