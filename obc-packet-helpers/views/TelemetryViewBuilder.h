#pragma once

#include "obc-packet-helpers/views/TelemetryRow.h"

namespace k1obc {

// Collects the rows of one view. A packet view shows every field without
// judging it; a subsystem view keeps the limits. Paths are given relative to
// a packet, which add() prefixes with the slot of the latest telemetry in a
// subsystem view.
class TelemetryViewBuilder {
public:
    explicit TelemetryViewBuilder(bool withLimits) : m_withLimits(withLimits) {}

    // The packet that the following rows read: "" in a packet view, "t1" … "t5".
    void readFrom(const QString& packet) { m_prefix = packet.isEmpty() ? QString() : packet + QLatin1Char('.'); }

    void add(const QString& group, const QString& label, const QString& path, RowFormat format = RowFormat::Number,
             const QString& unit = QString(), RowLimits limits = {}, const QString& flags = QString()) {
        m_rows.push_back({group, label, m_prefix + path, format, unit, m_withLimits ? limits : RowLimits{}, flags});
    }

    const TelemetryRows& rows() const { return m_rows; }

private:
    bool m_withLimits;
    QString m_prefix;
    TelemetryRows m_rows;
};

} // namespace k1obc
