/*
 * Takes the raw current and temperature readings from a panel record and runs each through
 * BatteryCalibration once per panel, in panel order.
 */
#include "obc-packet-helpers/BatteryTelemetryV.h"

#include "obc-packet-helpers/BatteryCalibration.h"

namespace k1obc {

QList<int> BatteryTelemetryV::current_mA() const {
    const quint16 reading = CurrentReading::read(wireBytes());
    QList<int> values;
    for (int panel = 1; panel <= BatteryCalibration::panelCount; ++panel)
        values << BatteryCalibration::current_mA(reading, panel);
    return values;
}

QList<int> BatteryTelemetryV::temperatures_mC(int sensor) const {
    // Readings are two bytes wide, so sensors 1 to 5 start at bytes 10, 12, 14, 16 and 18 of the
    // 20-byte record.
    const quint16 reading =
        quint16(wire::readLittleEndian(wireBytes() + firstTemperatureReadingOffset + 2 * (sensor - 1), 2));
    const quint16 reference = ReferenceReading::read(wireBytes());
    QList<int> values;
    for (int panel = 1; panel <= BatteryCalibration::panelCount; ++panel)
        values << BatteryCalibration::temperature_mC(reading, reference, panel, sensor);
    return values;
}

} // namespace k1obc
