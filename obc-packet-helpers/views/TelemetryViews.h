#pragma once

#include "app/SatelliteChanger.h"
#include "obc-packet-helpers/views/TelemetryRow.h"

#include <QString>
#include <QVariantList>

namespace k1obc {

// The labelled rows of the interface's telemetry views: one packet view per
// satellite and packet type, and the Status page's subsystem views.
namespace telemetryViews {

// The rows of the packet's own view; empty when its type and satellite have
// none (the interface then shows the packet's readable text).
TelemetryRows packetRows(int packetType, SatelliteChanger::Satellites satellite);

// The rows of a subsystem view ("OBC", "COM", "PCU", "TID", "Battery",
// "Solar"), read from the latest telemetry slots t1 … t5; empty for a view
// the satellite does not offer.
TelemetryRows subsystemRows(const QString& subsystem, SatelliteChanger::Satellites satellite);

// The rows made from their roots: the packet, or the slots t1 … t5 in order.
QVariantList evaluate(const TelemetryRows& rows, const QVariant& packet);
QVariantList evaluate(const TelemetryRows& rows, const QVariantList& latestTelemetry);

} // namespace telemetryViews

} // namespace k1obc
