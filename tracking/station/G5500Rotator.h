#pragma once

#include "tracking/station/Rotator.h"

// A G-5500 azimuth/elevation rotator behind a controller that takes GS-232
// position commands.
class G5500Rotator : public Rotator {
    Q_OBJECT

public:
    explicit G5500Rotator(PredicterController* predicter, QObject* parent = nullptr);

protected:
    void setPosition(int az, int el) override;
    void selectPortSettings(int baudRate) override;
    void initialize() override {}
};
