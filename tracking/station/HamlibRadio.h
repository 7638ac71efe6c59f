#pragma once

#include "tracking/station/Radio.h"

// A radio behind Hamlib's rigctld: it is given the Doppler-corrected
// frequency itself ("F <Hz>"); mode and power stay with the daemon's user.
// start takes "host:port" (default localhost:4532) as its port name and
// ignores the baud rate.
class HamlibRadio : public Radio {
    Q_OBJECT

public:
    explicit HamlibRadio(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setFrequency(long hz) override;
    void selectPortSettings(int) override {}
    void initialize() override {}
    void turnOff() override {}
    void turnOn() override {}
};
