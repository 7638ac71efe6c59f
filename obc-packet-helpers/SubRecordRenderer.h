#pragma once

#include "obc-packet-helpers/BatteryTelemetryV.h"
#include "obc-packet-helpers/ComTelemetry.h"
#include "obc-packet-helpers/DiagnosticInfo.h"
#include "obc-packet-helpers/DiagnosticInfoPV.h"
#include "obc-packet-helpers/FileEntry.h"
#include "obc-packet-helpers/ObcTelemetry.h"
#include "obc-packet-helpers/ObcTelemetryPV.h"
#include "obc-packet-helpers/PcuBatteryTelemetry.h"
#include "obc-packet-helpers/PcuBusTelemetry.h"
#include "obc-packet-helpers/PcuDeploymentTelemetry.h"
#include "obc-packet-helpers/PcuSdcTelemetry.h"
#include "obc-packet-helpers/SolarPanelTelemetry.h"
#include "obc-packet-helpers/TidTelemetry.h"

#include <QString>

namespace k1obc {

// The readable pieces that the packet texts are assembled from: one line (or
// a few tab-indented lines) per sub-record, every value behind its label with
// its unit, nothing reported anywhere.
class SubRecordRenderer {
public:
    static QString renderSolarPanel(const SolarPanelTelemetry& panel);

    static QString renderPcuDeployment(const PcuDeploymentTelemetry& deployment);
    static QString renderPcuBattery(const PcuBatteryTelemetry& battery);
    static QString renderPcuBus(const PcuBusTelemetry& bus);
    static QString renderPcuSdc(const PcuSdcTelemetry& sdc);

    // KELP-1: both computers' sensors, clock temperatures in tenths.
    static QString renderObc(const ObcTelemetry& obc);
    // KELP-P and VEX-1: the active computer's own clock and motion sensor;
    // starts with the space of " V[mV]:".
    static QString renderObcPV(const ObcTelemetryPV& obc);
    static QString renderCom(const ComTelemetry& com);
    static QString renderTid(const TidTelemetry& tid);

    static QString renderDiagnosticInfo(const DiagnosticInfo& diag);
    static QString renderDiagnosticInfoPV(const DiagnosticInfoPV& diag);

    static QString renderFileEntry(const FileEntry& entry);
    // "Deleted", "Text", "Custom", "Spectrum", "UniversalMeasurement"; every
    // other code, the information table's 255 included, is "UNKNOWN".
    static QString fileTypeName(int fileType);

    // Panel k (1 to 4) of VEX-1's battery, converted with that panel's own
    // calibration.
    static QString renderBatteryPanel(const BatteryTelemetryV& panel, int panelNumber);

private:
    // The nine raw signed counts: gyroscope, magnetometer, accelerometer, x y z each.
    static QString renderMotionReadings(const ObcMotionSensorTelemetry& sensor);
};

} // namespace k1obc
