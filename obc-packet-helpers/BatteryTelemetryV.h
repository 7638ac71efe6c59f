#pragma once

#include "obc-packet-helpers/RecordFields.h"

#include <QList>

namespace k1obc {

// One battery panel of VEX-1, read-only. The record does not know which of the
// four calibrated panels produced it, so each converted quantity is a list of
// four values: the reading converted with the calibration of panel 1, 2, 3 and
// 4; a consumer that knows the panel k takes element k - 1. Elements are
// signed: a discharging battery reads a negative current, a cold panel a
// negative temperature.
class BatteryTelemetryV {
    Q_GADGET
    K1OBC_RECORD(BatteryTelemetryV, 20)
    Q_PROPERTY(bool valid READ valid)
    Q_PROPERTY(quint16 oneWireBus READ oneWireBus)
    K1OBC_READONLY(2, 4, quint32, timestamp)
    Q_PROPERTY(QList<int> current_mA READ current_mA)
    Q_PROPERTY(QList<int> temperature1_mC READ temperature1_mC)
    Q_PROPERTY(QList<int> temperature2_mC READ temperature2_mC)
    Q_PROPERTY(QList<int> temperature3_mC READ temperature3_mC)
    Q_PROPERTY(QList<int> temperature4_mC READ temperature4_mC)
    Q_PROPERTY(QList<int> temperature5_mC READ temperature5_mC)

    // Raw bytes behind the properties.
    using ValidityByte = wire::Field<quint8, 0, 1>;
    using OneWireBusByte = wire::Field<quint8, 1, 1>;
    using CurrentReading = wire::Field<quint16, 6, 2>;
    using ReferenceReading = wire::Field<quint16, 8, 2>;
    static constexpr int firstTemperatureReadingOffset = 10;

public:
    bool valid() const { return ValidityByte::read(wireBytes()) == 1; }
    // The bus number is sent counted from 0.
    quint16 oneWireBus() const { return quint16(OneWireBusByte::read(wireBytes()) + 1); }
    QList<int> current_mA() const;
    QList<int> temperature1_mC() const { return temperatures_mC(1); }
    QList<int> temperature2_mC() const { return temperatures_mC(2); }
    QList<int> temperature3_mC() const { return temperatures_mC(3); }
    QList<int> temperature4_mC() const { return temperatures_mC(4); }
    QList<int> temperature5_mC() const { return temperatures_mC(5); }

private:
    QList<int> temperatures_mC(int sensor) const;
};
static_assert(sizeof(BatteryTelemetryV) == BatteryTelemetryV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::BatteryTelemetryV)
