/*
 * Appends groups of telemetry rows to a view by passing label, path, format, unit and limits to
 * view.add(). No telemetry is read here: the paths are plain text, resolved only when a row is
 * formatted, so a misspelt property still compiles and then leads to an invalid field. Rows keep
 * the order of the calls, and add() does not look for duplicates. The view puts its current packet
 * prefix before each path, so readFrom() has to come before the group that depends on it.
 */
#include "obc-packet-helpers/views/TelemetryViewGroups.h"

namespace k1obc {
namespace telemetryGroups {

namespace {

const QString kTimestamp = QStringLiteral("Timestamp");
const QString kCelsius = QStringLiteral("°C");
const QString kMilliamps = QStringLiteral("mA");
const QString kMillivolts = QStringLiteral("mV");
// A time stamp of 0 means no packet of that kind has been received.
const RowLimits kReceived = atLeast(1);
// In degrees, both ends included. Tenths rows are checked after their division, so raw counts from
// -400 to 800 pass.
const RowLimits kTemperature = between(-40, 80);

// The pattern holds a single %1: "bus%1." with 2 gives "bus2.".
QString numbered(const char* pattern, int number) {
    return QString::fromLatin1(pattern).arg(number);
}

} // namespace

void packetHeader(TelemetryViewBuilder& view) {
    const QString group = QStringLiteral("-");
    view.add(group, kTimestamp, QStringLiteral("timestamp"), RowFormat::Timestamp);
    view.add(group, QStringLiteral("Signature"), QStringLiteral("signature"), RowFormat::Hex);
    // Labels count from 1 and list elements from 0: "ACK1" reads acknowledgedCommands[0].
    for (int ack = 0; ack < 3; ++ack)
        view.add(group, numbered("ACK%1", ack + 1), numbered("acknowledgedCommands[%1]", ack),
                 RowFormat::Acknowledgement);
}

// Each pair holds the group name shown and the packet property with that panel's record. The order
// of the table is the order of the rows, from the bottom panel to the top one.
void solarPanels(TelemetryViewBuilder& view) {
    const char* const panels[][2] = {{"Bottom solar panel", "bottom"}, {"Front solar panel", "front"},
                                     {"Right solar panel", "right"},   {"Left solar panel", "left"},
                                     {"Back solar panel", "back"},     {"Top solar panel", "top"}};
    for (const auto& panel : panels) {
        const QString group = QString::fromLatin1(panel[0]);
        const QString path = QString::fromLatin1(panel[1]) + QLatin1Char('.');
        // An ID of 0 or above 6 fails the row; the check does not compare the ID with the panel
        // being read.
        view.add(group, QStringLiteral("ID"), path + "status.solarPanelId", RowFormat::Number, {}, between(1, 6));
        view.add(group, QStringLiteral("Antenna status"), path + "status.antennaStatus", RowFormat::Text);
        view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
        view.add(group, QStringLiteral("Temperature"), path + "temperature_C10", RowFormat::Tenths, kCelsius,
                 kTemperature);
        view.add(group, QStringLiteral("Light sensor"), path + "lightSensorReading_mV", RowFormat::Number, kMillivolts);
        view.add(group, QStringLiteral("Input current"), path + "inputCurrent_mA", RowFormat::Number, kMilliamps,
                 between(0, 300));
        view.add(group, QStringLiteral("Input voltage"), path + "inputVoltage_mV", RowFormat::Number, kMillivolts,
                 between(0, 5500));
        view.add(group, QStringLiteral("Output current"), path + "outputCurrent_mA", RowFormat::Number, kMilliamps,
                 between(0, 300));
        view.add(group, QStringLiteral("Output voltage"), path + "outputVoltage_mV", RowFormat::Number, kMillivolts,
                 between(0, 5500));
    }
}

// The number goes into both names: 2 gives the group "PCU2-D" and paths such as
// "deployment2.timestamp". The rows after the time stamp reuse kReceived simply as "at least 1",
// so a switch, flag or uptime of 0 is marked as outside its limits.
void pcuDeployment(TelemetryViewBuilder& view, int pcu) {
    const QString group = numbered("PCU%1-D", pcu);
    const QString path = numbered("deployment%1.", pcu);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    view.add(group, QStringLiteral("Uptime"), path + "pcuUptimeMinutes", RowFormat::Number, QStringLiteral("min"),
             kReceived);
    view.add(group, QStringLiteral("Deployment SW 1"), path + "status.switch1", RowFormat::Number, {}, kReceived);
    view.add(group, QStringLiteral("Deployment SW 2"), path + "status.switch2", RowFormat::Number, {}, kReceived);
    view.add(group, QStringLiteral("RBF"), path + "status.removeBeforeFlight", RowFormat::Number, {}, kReceived);
    view.add(group, QStringLiteral("Deployment flag"), path + "status.pcuDeploymentFlag", RowFormat::Number, {},
             kReceived);
    view.add(group, QStringLiteral("Antenna flag"), path + "status.pcuAntennaFlag", RowFormat::Number, {}, kReceived);
}

// Property names are put together from three parts: pcu 1 and chain 2 give "sdc1." + "chain2" +
// "InputCurrent_mA".
void pcuSdc(TelemetryViewBuilder& view, int pcu) {
    const QString group = numbered("PCU%1-SDC", pcu);
    const QString path = numbered("sdc%1.", pcu);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    for (int chain = 1; chain <= 2; ++chain) {
        const QString field = numbered("chain%1", chain);
        view.add(group, numbered("Chain%1 input current", chain), path + field + "InputCurrent_mA", RowFormat::Number,
                 kMilliamps, between(0, 250));
        view.add(group, numbered("Chain%1 output current", chain), path + field + "OutputCurrent_mA",
                 RowFormat::Number, kMilliamps, between(0, 250));
        view.add(group, numbered("Chain%1 output voltage", chain), path + field + "OutputVoltage_mV",
                 RowFormat::Number, kMillivolts, between(0, 3500));
        // Both chains read the same status record and differ only in the flags asked for: chain 1
        // uses chain1Overcurrent and chain1Overvoltage. With neither set the text is "-". The row
        // has no limits, so a set flag appears in the text but leaves ok true.
        view.add(group, numbered("Chain%1 status", chain), path + "status", RowFormat::Flags, {}, {},
                 field + "Overcurrent:overcurrent," + field + "Overvoltage:overvoltage");
    }
}

void pcuBattery(TelemetryViewBuilder& view, int pcu) {
    const QString group = numbered("PCU%1-B", pcu);
    const QString path = numbered("battery%1.", pcu);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    // A voltage of 0 lies below 2300 and fails, whereas the two currents below accept 0.
    view.add(group, QStringLiteral("Voltage"), path + "voltage_mV", RowFormat::Number, kMillivolts,
             between(2300, 5000));
    view.add(group, QStringLiteral("Charge current"), path + "chargeCurrent_mA", RowFormat::Number, kMilliamps,
             between(0, 500));
    view.add(group, QStringLiteral("Discharge current"), path + "dischargeCurrent_mA", RowFormat::Number, kMilliamps,
             between(0, 500));
    // Names appear in the order of this list, so charging that is enabled and in overcurrent reads
    // "enabled, overcurrent".
    view.add(group, QStringLiteral("Charge status"), path + "status", RowFormat::Flags, {}, {},
             QStringLiteral("isChargeEnabled:enabled,chargeOvercurrent:overcurrent,chargeOvervoltage:overvoltage"));
    view.add(group, QStringLiteral("Discharge status"), path + "status", RowFormat::Flags, {}, {},
             QStringLiteral("isDischargeEnabled:enabled,dischargeOvercurrent:overcurrent,"
                            "dischargeOvervoltage:overvoltage"));
}

void pcuBus(TelemetryViewBuilder& view, int pcu) {
    const QString group = numbered("PCU%1-Bus", pcu);
    const QString path = numbered("bus%1.", pcu);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    view.add(group, QStringLiteral("Unreg. bus voltage"), path + "unregulatedBusVoltage_mV", RowFormat::Number,
             kMillivolts, between(2000, 5500));
    // The first PCU's regulated bus voltage is shown without its unit.
    view.add(group, QStringLiteral("Reg. bus voltage"), path + "regulatedBusVoltage_mV", RowFormat::Number,
             pcu == 1 ? QString() : kMillivolts, between(1800, 3500));
    // The consumption rows take add()'s defaults, a plain number with no unit and no limits, so
    // they cannot fail.
    view.add(group, QStringLiteral("OBC1 consumption"), path + "obc1CurrentConsumption_mA");
    view.add(group, QStringLiteral("OBC2 consumption"), path + "obc2CurrentConsumption_mA");
}

// Both fields sit directly in the packet, so no record name precedes them in the path.
void pcuVoltages(TelemetryViewBuilder& view) {
    const QString group = QStringLiteral("PCU-V");
    view.add(group, QStringLiteral("PCU1 voltage"), QStringLiteral("pcu1Voltage"));
    view.add(group, QStringLiteral("PCU2 voltage"), QStringLiteral("pcu2Voltage"));
}

// obcReadings() calls this too, so a view that uses both gets these rows twice. Neither range
// includes 0, so a current of 0 fails.
void comCurrents(TelemetryViewBuilder& view) {
    const QString group = QStringLiteral("OBC");
    view.add(group, QStringLiteral("COM TX current (avg)"), QStringLiteral("obc.comTxCurrent_mA"), RowFormat::Number,
             kMilliamps, between(15, 190));
    view.add(group, QStringLiteral("COM RX current (avg)"), QStringLiteral("obc.comRxCurrent_mA"), RowFormat::Number,
             kMilliamps, between(10, 50));
}

// Also part of obcReadings(). kelp1 adds only the power level; data rate and limiters are listed
// in both cases. EnumName relies on the property having an enumeration type, as a plain integer
// would be shown as its number.
void comTxSettings(TelemetryViewBuilder& view, bool kelp1) {
    const QString group = QStringLiteral("OBC");
    if (kelp1)
        view.add(group, QStringLiteral("COM TX power level"), QStringLiteral("obc.comTxStatus.powerLevel"),
                 RowFormat::EnumName);
    view.add(group, QStringLiteral("COM TX data rate"), QStringLiteral("obc.comTxStatus.dataRate"),
             RowFormat::EnumName);
    // Both limiters share one status record. For limiter 1 the flags are com1LimiterSwitch,
    // com1LimiterOvercurrent and com1LimiterOverride, and all three set read "on, overcurrent,
    // override".
    for (int limiter = 1; limiter <= 2; ++limiter) {
        const QString field = numbered("com%1Limiter", limiter);
        view.add(group, numbered("COM%1 limiter", limiter), QStringLiteral("obc.comLimiterStatus"), RowFormat::Flags,
                 {}, {}, field + "Switch:on," + field + "Overcurrent:overcurrent," + field + "Override:override");
    }
}

// kelp1 chooses between two layouts of the "obc" record and must match the packet being read,
// because the property names differ. With it there are rtcc1 and rtcc2 temperatures in tenths of a
// degree and two motion sensors; without it, one RTCC temperature in whole degrees and a single
// motionSensor. A wrong choice raises no error here.
void obcReadings(TelemetryViewBuilder& view, bool kelp1) {
    const QString group = QStringLiteral("OBC");
    view.add(group, QStringLiteral("MCU voltage"), QStringLiteral("obc.supplyVoltage_mV"), RowFormat::Number,
             kMillivolts, between(1800, 3500));
    if (kelp1) {
        view.add(group, QStringLiteral("MCU temperature"), QStringLiteral("obc.activeObcTemperature_C10"),
                 RowFormat::Tenths, kCelsius, kTemperature);
        view.add(group, QStringLiteral("RTCC1 temperature"), QStringLiteral("obc.rtcc1Temperature_C10"),
                 RowFormat::Tenths, kCelsius, kTemperature);
        view.add(group, QStringLiteral("RTCC2 temperature"), QStringLiteral("obc.rtcc2Temperature_C10"),
                 RowFormat::Tenths, kCelsius, kTemperature);
    } else {
        // Whole degrees, so Number and not Tenths: a field of 25 is compared with the limits as
        // 25.
        view.add(group, QStringLiteral("RTCC temperature"), QStringLiteral("obc.rtccTemperature_C"),
                 RowFormat::Number, kCelsius, kTemperature);
    }
    view.add(group, QStringLiteral("EPS2-A T1"), QStringLiteral("obc.eps2PanelATemperature1_C10"), RowFormat::Tenths,
             kCelsius, kTemperature);
    view.add(group, QStringLiteral("EPS2-A T2"), QStringLiteral("obc.eps2PanelATemperature2_C10"), RowFormat::Tenths,
             kCelsius, kTemperature);
    comCurrents(view);
    comTxSettings(view, kelp1);
    const char* const sensors[][2] = {{"gyroscope", "gyroscope"},
                                      {"magnetometer", "magnetometer"},
                                      {"accelerometer", "accelerometer"}};
    // The sensor kind is the outer loop, so both units of one kind stand together: MPU1 gyroscope,
    // MPU2 gyroscope, then MPU1 magnetometer.
    for (const auto& sensor : sensors) {
        if (kelp1) {
            for (int mpu = 1; mpu <= 2; ++mpu)
                view.add(group, numbered("MPU%1 ", mpu) + sensor[0],
                         numbered("obc.motionSensor%1.", mpu) + sensor[1], RowFormat::Vector);
        } else {
            view.add(group, QStringLiteral("MPU ") + sensor[0], QStringLiteral("obc.motionSensor.") + sensor[1],
                     RowFormat::Vector);
        }
    }
    if (kelp1) {
        for (int mpu = 1; mpu <= 2; ++mpu)
            view.add(group, numbered("MPU%1 temperature", mpu), numbered("obc.motionSensor%1.temperature_C10", mpu),
                     RowFormat::Tenths, kCelsius, kTemperature);
    } else {
        view.add(group, QStringLiteral("MPU temperature"), QStringLiteral("obc.motionSensor.temperature_C10"),
                 RowFormat::Tenths, kCelsius, kTemperature);
    }
    // The path stops at the status record itself, because the ActiveObcCom format reads activeObc
    // and activeCom from it.
    view.add(group, QStringLiteral("Active OBC/COM"), QStringLiteral("obc.obcBoardStatus"), RowFormat::ActiveObcCom);
}

// kelp1 only adds the SPA voltage row; the other rows are common to both cases.
void com(TelemetryViewBuilder& view, bool kelp1) {
    const QString group = QStringLiteral("COM");
    view.add(group, kTimestamp, QStringLiteral("com.timestamp"), RowFormat::Timestamp, {}, kReceived);
    view.add(group, QStringLiteral("SWR bridge"), QStringLiteral("com.swrBridgeReading"));
    view.add(group, QStringLiteral("Last RX RSSI"), QStringLiteral("com.lastReceivedRssi"), RowFormat::Number,
             QStringLiteral("dBm"));
    view.add(group, QStringLiteral("Supply voltage"), QStringLiteral("com.activeComVoltage_mV"), RowFormat::Number,
             kMillivolts, between(2200, 3500));
    view.add(group, QStringLiteral("Temperature"), QStringLiteral("com.activeComTemperature_C10"), RowFormat::Tenths,
             kCelsius, kTemperature);
    view.add(group, QStringLiteral("SPA works"), QStringLiteral("com.spectrumAnalyzerStatus.works"), RowFormat::Number,
             {}, kReceived);
    // The field counts in steps of 30 mV and the limits apply after multiplying: 74 counts give
    // 2220 mV and pass, 73 give 2190 mV and fail.
    if (kelp1)
        view.add(group, QStringLiteral("SPA voltage"), QStringLiteral("com.spectrumAnalyzerStatus.voltage_30mV"),
                 RowFormat::Times30, kMillivolts, between(2200, 3500));
    view.add(group, QStringLiteral("SPA temperature"), QStringLiteral("com.activeComSpectrumAnalyzerTemperature_C10"),
             RowFormat::Tenths, kCelsius, kTemperature);
}

// The caller chooses the group, so the counters can join an existing one. They have no limits: a
// growing error count is shown but does not fail its row.
void diagnosticCounters(TelemetryViewBuilder& view, const QString& group) {
    view.add(group, QStringLiteral("Valid packets"), QStringLiteral("diag.validPackets"));
    view.add(group, QStringLiteral("Wrong sized packets"), QStringLiteral("diag.wrongSizedPackets"));
    view.add(group, QStringLiteral("Packets w/ failed Golay"), QStringLiteral("diag.packetsWithFailedGolayDecoding"));
    view.add(group, QStringLiteral("Packets w/ wrong signature"), QStringLiteral("diag.packetsWithWrongSignature"));
    view.add(group, QStringLiteral("Packets w/ invalid serial"), QStringLiteral("diag.packetsWithInvalidSerialNumber"));
    view.add(group, QStringLiteral("OBC-COM UART errors"), QStringLiteral("diag.uartErrorCounter"));
}

void tid(TelemetryViewBuilder& view, int sensor) {
    const QString group = numbered("TID%1", sensor);
    const QString path = numbered("tid%1.", sensor);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    view.add(group, QStringLiteral("Temperature"), path + "temperature_C10", RowFormat::Tenths, kCelsius,
             kTemperature);
    view.add(group, QStringLiteral("Supply voltage"), path + "supplyVoltage_mV", RowFormat::Number, kMillivolts,
             between(2000, 5000));
    // kReceived again means "at least 1": a reading of 0 uV fails, as does a measurement number of
    // 0.
    view.add(group, QStringLiteral("RADFET1"), path + "radfet1_uV", RowFormat::Number, QStringLiteral("uV"), kReceived);
    view.add(group, QStringLiteral("RADFET2"), path + "radfet2_uV", RowFormat::Number, QStringLiteral("uV"), kReceived);
    view.add(group, QStringLiteral("Measurement no."), path + "measurementSerial", RowFormat::Number, {}, kReceived);
}

// Current and temperatures are lists whose elements are checked one by one, so a single reading
// outside the limits fails the row. An empty list passes, which leaves it to the time stamp row to
// show that nothing has arrived.
void batteryPanel(TelemetryViewBuilder& view, int panel) {
    const QString group = numbered("P%1", panel);
    const QString path = numbered("panel%1.", panel);
    view.add(group, kTimestamp, path + "timestamp", RowFormat::Timestamp, {}, kReceived);
    view.add(group, QStringLiteral("Valid"), path + "valid");
    view.add(group, QStringLiteral("One-wire bus"), path + "oneWireBus", RowFormat::Number, {}, atLeast(0));
    // Panels 3 and 4 are expected to draw current; the first two may rest.
    view.add(group, QStringLiteral("Battery current"), path + "current_mA", RowFormat::IntList, QStringLiteral(" mA"),
             panel >= 3 ? kReceived : RowLimits{});
    // Position matters: entry 0 names temperature1_mC and entry 4 temperature5_mC, so the loop
    // below needs one name per sensor.
    const char* const sensors[] = {"Right", "Top", "Left", "Back", "Panel"};
    // Thousandths of a degree, shown as carried and without a unit; the limits are therefore those
    // of kTemperature times 1000.
    for (int sensor = 1; sensor <= 5; ++sensor)
        view.add(group, QStringLiteral("Temperature %1 (%2)").arg(sensor).arg(QLatin1String(sensors[sensor - 1])),
                 path + numbered("temperature%1_mC", sensor), RowFormat::IntList, {}, between(-40000, 80000));
}

} // namespace telemetryGroups
} // namespace k1obc
