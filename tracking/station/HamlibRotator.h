#pragma once

#include "tracking/station/Rotator.h"

// A rotator behind Hamlib's rotctld, pointed with "P <az> <el>". start
// takes "host:port" (default localhost:4533) as its port name and ignores
// the baud rate.
class HamlibRotator : public Rotator {
    Q_OBJECT

public:
    explicit HamlibRotator(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setPosition(int az, int el) override;
    void selectPortSettings(int) override {}
    void initialize() override {}
};
