#pragma once

#include "obc-packet-helpers/views/TelemetryViewBuilder.h"

namespace k1obc {

// The groups of rows that packet views and subsystem views share, each read
// from the packet the builder currently reads.
namespace telemetryGroups {

void packetHeader(TelemetryViewBuilder& view);
void solarPanels(TelemetryViewBuilder& view);
void pcuDeployment(TelemetryViewBuilder& view, int pcu);
void pcuSdc(TelemetryViewBuilder& view, int pcu);
void pcuBattery(TelemetryViewBuilder& view, int pcu);
void pcuBus(TelemetryViewBuilder& view, int pcu);
void pcuVoltages(TelemetryViewBuilder& view);
// The OBC's view of the radio: its currents, then power level (KELP-1),
// data rate and limiters.
void comCurrents(TelemetryViewBuilder& view);
void comTxSettings(TelemetryViewBuilder& view, bool kelp1);
// From MCU voltage to Active OBC/COM: KELP-1's two of everything, or the one
// of KELP-P and VEX-1.
void obcReadings(TelemetryViewBuilder& view, bool kelp1);
void com(TelemetryViewBuilder& view, bool kelp1);
// The KELP-P and VEX-1 beacon's reception counters.
void diagnosticCounters(TelemetryViewBuilder& view, const QString& group);
void tid(TelemetryViewBuilder& view, int sensor);
void batteryPanel(TelemetryViewBuilder& view, int panel);

} // namespace telemetryGroups

} // namespace k1obc
