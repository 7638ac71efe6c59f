#pragma once

#include "obc-packet-helpers/views/TelemetryObject.h"
#include "obc-packet-helpers/views/TelemetryRow.h"

namespace k1obc {

// Reads a row's field from its root (a packet, or the latest telemetry by
// slot) and makes the row shown: value, content text and limit check.
TelemetryObject formatTelemetryRow(const TelemetryRow& row, const QVariant& root);

} // namespace k1obc
